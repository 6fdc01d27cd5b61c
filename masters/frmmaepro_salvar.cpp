// The save of a product: new images into the image bank first, then the
// product row and its side tables in one transaction (components, grouped
// products, other taxes, price ranges, web row). A failure rolls it all back
// and leaves the form open as typed.
#include <string>
#include <vector>

#include "common/db_error_message.h"
#include "common/image_bank.h"
#include "common/lookup_records.h"
#include "common/session_records.h"
#include "masters/frmmaepro.h"
#include "masters/productos_items.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/transaction.h"
#include "platform/data/unit_of_work.h"
#include "platform/forms/backend.h"

namespace teskal::masters {

using namespace forms;

namespace {

// A number box as the column keeps it: truncated, and without sign for the unsigned ones.
Decimal numero(const Form& f, const char* control, int decimales, bool sinSigno = false) {
  // Truncation comes first, then the sign is dropped: with 2 decimals, a typed -12.349 becomes
  // -12.34, and 12.34 when sinSigno is set. Digits past the scale are cut, not rounded.
  const Decimal v = f.text(control).value().truncate(decimales);
  return sinSigno ? v.abs() : v;
}

// A box whose value is anything other than 1 stores 0. The web and author marks do not pass
// through here and store the raw value of their box.
int marca(const Form& f, const char* control) { return f.check(control).value() == 1 ? 1 : 0; }

// One column of the product row with its value. The name is pasted into the SQL text, so it must
// be a literal of this code; the value is bound to a ? mark.
struct Columna {
  const char* nombre;
  data::Value valor;
};

}  // namespace

// Runs before the unit of work of the save, so a rollback of the product does not reach the
// images. Each stored id goes back to column 0 of the grid, where SALVAR_REGISTRO reads it for the
// web row.
void FRMMAEPRO::guardarImagenes() {
  auto& g = grid("TABIMG");
  for (int i = 1; i < g.rows(); ++i) {
    const std::string nombre = items::sinBlancosFinales(g.textMatrix(i, 1));
    // A row whose id is not zero already has its image in the bank, and a row without a name has
    // nothing to store.
    if (g.value(i, 0).truncate(0).abs() != Decimal() || items::blanco(nombre)) continue;
    const std::string ruta = items::sinBlancosFinales(g.textMatrix(i, 2));
    std::uint32_t id = 0;
    try {
      id = common::storeImage(imagenes_, nombre, ruta);
    } catch (const data::DbError& e) {
      // One failed image stops neither the others nor the save of the product: its id stays at
      // zero, and that zero goes to its slot in the web row.
      common::reportDbError("Guarda Imagen", e);
      continue;
    }
    if (id == 0) {
      msgBox("No se pudo leer el archivo de imagen " + ruta, common::kTituloBaseDatos,
             mb::kCritical);
      continue;
    }
    // Stored now: a later save keeps this id instead of storing the file again.
    g.setTextMatrix(i, 0, std::to_string(id));
  }
}

// Reads the whole form into local values first, then writes them in one unit of work, and only
// after that shows messages, hands the result over and closes. Every early return leaves the form
// open.
void FRMMAEPRO::SALVAR_REGISTRO() {
  std::string codigo = codigoActual();
  if (items::blanco(codigo)) {
    msgBox("Faltan Datos para completar la operación", common::kTituloBaseDatos, mb::kCritical);
    text("TXT-COD").setFocus();
    return;
  }
  // With the box off, no images are stored and the web table is not touched at all further down.
  const bool web = check("chkWHab").value() == 1;
  if (web) guardarImagenes();

  // The options are tried in this order and the first one set wins; with none of the five set the
  // type is "PT".
  const std::string tipo = option("OptPF").value()     ? "PF"
                           : option("OptMP").value()   ? "MP"
                           : option("OptPFMP").value() ? "FP"
                           : option("OptKit").value()  ? "KT"
                           : option("OptDes").value()  ? "DS"
                                                       : "PT";
  // Stays 0 for every type but "DS", so a discount type left in the combo from an earlier choice
  // is not stored with another kind of product.
  std::int64_t idDes = 0;
  if (tipo == "DS") {
    // A discount without a chosen type stores "00".
    const auto d = Decimal::parse(items::codigo(combo("CboTipoDes")));
    // A code that does not parse as a number gives 0.
    idDes = d ? d->toInt64() : 0;
  }
  auto lista = [this](const char* c) { return items::elegido(combo(c)); };
  // Kept apart because it is used twice: up to 100 characters for the product row, and cut again
  // to 60 for the result record at the end.
  const std::string nombre = data::fitText(text("TXT-NOM").text(), 100);
  // The 61 columns but the key, in the order the product row keeps them.
  std::vector<Columna> columnas = {
      {"art_nombre", items::sinBlancosFinales(nombre)},
      {"art_barras", items::sinBlancosFinales(data::fitText(text("TXT-CODB").text(), 30))},
      {"art_descontinuado", marca(*this, "ChkDescontinuado")},
      {"art_transporte", marca(*this, "ChkTransporte")},
      {"art_fam", items::codigo(combo("CboFam"))},
      {"art_gru", items::codigo(combo("CboGru"))},
      {"art_sub", items::codigo(combo("CboSub"))},
      {"art_presentacion", text("TXT-PRESENTACION").text()},
      {"art_talla", text("TXT-TALLA").text()},
      {"art_color", text("TXT-COLOR").text()},
      {"art_ubicacion", text("TXT-UBICACION").text()},
      {"art_controlex", marca(*this, "ChkInv")},
      {"art_serie", marca(*this, "ChkSerie")},
      {"art_lote", marca(*this, "ChkLote")},
      {"art_proyectos", marca(*this, "ChkProyectos")},
      {"art_fab_peso", marca(*this, "ChkPeso")},
      {"art_lote_tipo", items::sinBlancosFinales(lista("Cbo-FORMALOTE"))},
      {"art_tipoprod", tipo},
      {"art_id_des", idDes},
      {"art_can_min", numero(*this, "TXT-CAN-MIN", 2)},
      {"art_can_max", numero(*this, "TXT-CAN-MAX", 2)},
      {"art_sobremedidas", marca(*this, "ChkMedidas")},
      {"art_tope_desc", numero(*this, "TXT-TOPE-DESC", 2, true)},
      {"art_venta_minimo", numero(*this, "TXT-VTA-MIN", 2)},
      {"art_bloq_can", marca(*this, "ChkBlqCan")},
      {"art_bloq_pre", marca(*this, "ChkBlqUni")},
      {"art_bloq_desc", marca(*this, "ChkBlqDes")},
      {"art_inc_iva", marca(*this, "ChkIncIva")},
      {"art_iva", items::codigo(combo("CboIva"))},
      {"art_inc_ico", marca(*this, "ChkIncIco")},
      {"art_ico", items::codigo(combo("CboIco"))},
      {"art_ico_yo", marca(*this, "chkYO")},
  };
  // The six prices pair by number: i = 3 reads TXT-PRECIO3 into art_pre_vta3. The array starts at
  // 0, hence i - 1. The control name is a temporary that lives only for the call, while the column
  // name is a literal that outlives the loop.
  for (int i = 1; i <= 6; ++i) {
    static const char* const kPrecios[] = {"art_pre_vta1", "art_pre_vta2", "art_pre_vta3",
                                           "art_pre_vta4", "art_pre_vta5", "art_pre_vta6"};
    columnas.push_back(
        {kPrecios[i - 1], numero(*this, ("TXT-PRECIO" + std::to_string(i)).c_str(), 2)});
  }
  // A second list only so that the prices can go between the two; it is appended right below.
  const std::vector<Columna> resto = {
      {"art_peso", numero(*this, "TXT-PESO", 4, true)},
      {"art_durap", numero(*this, "TXT-DURP", 4, true)},
      {"art_durav", numero(*this, "TXT-DURV", 4, true)},
      {"art_horno_temp1", numero(*this, "TXT-TEMPINI", 0, true)},
      {"art_horno_temp2", numero(*this, "TXT-TEMPCOC", 0, true)},
      {"art_horno_tempf", numero(*this, "TXT-TEMPFIN", 0, true)},
      {"art_horno_tiempoh", numero(*this, "TXT-TIEMPO1", 0, true)},
      {"art_horno_tiempoenfr", numero(*this, "TXT-TIEMPO2", 0, true)},
      {"art_text_etiqtemp",
       items::sinBlancosFinales(data::fitText(text("TXT-TXTTEMP").text(), 100))},
      {"art_ing_ter", marca(*this, "chkingter")},
      {"art_av_paq", marca(*this, "ChkPaq")},
      {"art_formulario", items::sinBlancosFinales(data::fitText(lista("cboForma"), 20))},
      {"art_av_col", numero(*this, "TXT-COLREP", 0, true)},
      {"art_si_costofijo", marca(*this, "Chkcostof")},
      {"art_val_costofijo", numero(*this, "TXT-COSTOF", 2, true)},
      {"art_habilita_web", check("chkWHab").value()},
      {"art_habilita_autor", check("chkAutor").value()},
      {"art_minimo_alto", numero(*this, "TXT-altomin", 2, true)},
      {"art_minimo_ancho", numero(*this, "TXT-anchomin", 2, true)},
      {"art_minimo_m2", numero(*this, "TXT-m2min", 2, true)},
  };
  columnas.insert(columnas.end(), resto.begin(), resto.end());
  // Purchases keep the cost: it is written only when the user changed it here.
  const Columna costo{"art_costo", numero(*this, "TXT-COSTO", 2)};

  // Side tables as the grids hold them now.
  struct Fila {
    // The cells of one side row, in the order its INSERT binds them. Company and product code are
    // left out because the code may still change inside the transaction.
    std::vector<data::Value> valores;
  };
  std::vector<Fila> paquetes, tributos, rangos;
  const auto& paq = grid("VSFPAQ");
  for (int i = 1; i < paq.rows(); ++i) {
    // Blank rows are skipped but the numbering is that of the grid: with rows 1 and 3 filled and 2
    // blank, paq_row stores 1 and 3.
    const std::string p = items::sinBlancosFinales(data::fitText(paq.textMatrix(i, 0), 20));
    if (!items::blanco(p)) paquetes.push_back({{p, i}});
  }
  const auto& trib = grid("tabtributo");
  for (int i = 1; i < trib.rows(); ++i) {
    // The code is cut to two characters and blank ones are skipped. The second cell is brought
    // down to a single digit without sign: -1 is stored as 1.
    const std::string t = items::sinBlancosFinales(data::fitText(trib.textMatrix(i, 0), 2));
    if (!items::blanco(t))
      tributos.push_back({{t, trib.value(i, 1).truncate(0).abs().toInt64() % 10}});
  }
  const auto& rp = grid("VSFLP");
  // No row is skipped here, and the row number is stored with it. Both ends of the range are whole
  // numbers, the price keeps two decimals, and none of them keeps a sign.
  for (int i = 1; i < rp.rows(); ++i)
    rangos.push_back({{i, rp.value(i, 0).truncate(0).abs(), rp.value(i, 1).truncate(0).abs(),
                       rp.value(i, 2).truncate(2).abs()}});
  // Filled in the order of the marks of the web INSERT. Position 1 holds the code as typed and is
  // replaced later by the final one, so that position must not move.
  std::vector<data::Value> webValores;
  if (web) {
    webValores = {empresa_, codigo,
                  items::sinBlancosFinales(data::fitText(text("txtWDescr").text(), 2500))};
    const auto& img = grid("TABIMG");
    // The table has five fixed image slots, so missing rows are filled with 0: a grid with a
    // heading and two images gives two ids and three zeros.
    for (int i = 1; i <= 5; ++i)
      webValores.emplace_back(i < img.rows() ? img.value(i, 0).truncate(0).abs().toInt64() : 0);
  }
  // Only these types copy components from the work table. For the others the DELETE below still
  // runs, so a product changed to another type loses the ones it had.
  const bool componentes = tipo == "PF" || tipo == "FP" || tipo == "KT";

  // Both are set inside the unit of work and read after it, to choose the result record and to
  // show the notice.
  bool nuevo = false;
  std::string aviso;
  try {
    data::runUnitOfWork(conexion_, [&](data::Transaction&) {
      // Notice and code start afresh on entry. The change of number is made on the copy, because
      // codigo must still hold the typed code when the work table is read by tmp_cod.
      aviso.clear();
      std::string cod = codigo;
      // FOR UPDATE keeps the row locked until the transaction ends, so that another save of the
      // same code waits instead of changing it between this check and the write.
      data::Recordset rs(conexion_,
                         "SELECT art_codigo FROM mae_productos WHERE empresa = ? AND "
                         "art_codigo = ? FOR UPDATE",
                         {empresa_, cod});
      nuevo = rs.eof();
      rs.close();
      // Only a code equal to the proposed one, with mostrado_ off, is renumbered. Any other code
      // that already exists is taken as an update of that product.
      if (!nuevo && !mostrado_ && cod == propuesto_) {
        // The number F2 proposed was stored by another user meanwhile: take the next one.
        data::Recordset mx(conexion_,
                           "SELECT max(cast(art_codigo as decimal(30,0))) AS maximo FROM "
                           "mae_productos WHERE empresa = ? FOR UPDATE",
                           {empresa_});
        // The codes are compared as numbers, not as text, so "1000" counts above "999". A highest
        // code of 1041 gives "1042".
        cod = std::to_string((mx["maximo"].isNull() ? 0 : mx["maximo"].int64()) + 1);
        aviso = "El código " + codigo +
                " fue tomado por otro usuario; el producto se guarda con "
                "el código " +
                cod;
        nuevo = true;
      }
      std::vector<data::Value> valores;
      std::string sql;
      if (nuevo) {
        // The names, the marks and the values grow together and must keep the same order, since
        // the binding goes by position. The user closes the list, after all the columns.
        std::string nombres = "empresa, art_codigo, " + std::string(costo.nombre);
        std::string marcas = "?, ?, ?";
        valores = {empresa_, cod, costo.valor};
        for (const Columna& c : columnas) {
          nombres += std::string(", ") + c.nombre;
          marcas += ", ?";
          valores.push_back(c.valor);
        }
        sql = "INSERT INTO mae_productos (" + nombres + ", crea_usuario, crea_fecha) VALUES (" +
              marcas + ", ?, NOW())";
      } else {
        // Each piece ends in a comma and a blank, so the optional cost can be added or left out
        // and the closing modif_usuario still follows correctly.
        sql = "UPDATE mae_productos SET ";
        for (const Columna& c : columnas) {
          sql += std::string(c.nombre) + " = ?, ";
          valores.push_back(c.valor);
        }
        // An insert always writes the cost; an update that leaves it out keeps the one in the
        // table.
        if (costoEditado_) {
          sql += std::string(costo.nombre) + " = ?, ";
          valores.push_back(costo.valor);
        }
        sql += "modif_usuario = ?, modif_fecha = NOW() WHERE empresa = ? AND art_codigo = ?";
      }
      // The user fills the last mark of the INSERT. In the UPDATE it comes just before the two
      // marks of the WHERE, which are added next.
      valores.emplace_back(linkageUsuario().usuario.trimmed());
      if (!nuevo) valores.insert(valores.end(), {data::Value(empresa_), data::Value(cod)});
      // Anything but exactly one row written is raised as an error, so the side tables are not
      // replaced for a product that was not saved.
      if (conexion_.execute(sql, valores) != 1)
        throw data::DbError::client(0, "El producto " + cod + " no se pudo actualizar");

      // The side tables are deleted and written again in full, which spares comparing old and new
      // rows. This holds only inside the transaction: a failure later on brings the old rows back.
      conexion_.execute("DELETE FROM mae_productos_mp WHERE empresa = ? AND mp_codigo = ?",
                        {empresa_, cod});
      // Two codes take part: the rows are looked up by the code as typed and stored under the
      // final one, which differs after a renumbering.
      if (componentes)
        conexion_.execute(
            "INSERT INTO mae_productos_mp (empresa, mp_codigo, mp_estp, mp_codigo_mp, "
            "mp_cantidad, mp_valor) SELECT empresa, ?, tmp_est, tmp_codmp, tmp_canmp, tmp_valmp "
            "FROM tmp_promp WHERE tmp_id = ? AND empresa = ? AND tmp_cod = ?",
            {cod, idTrabajo_, empresa_, codigo});
      conexion_.execute("DELETE FROM mae_productos_paq WHERE empresa = ? AND paq_cod = ?",
                        {empresa_, cod});
      for (const Fila& f : paquetes)
        conexion_.execute(
            "INSERT INTO mae_productos_paq (empresa, paq_cod, paq_paq, paq_row) VALUES (?, ?, ?, "
            "?)",
            {empresa_, cod, f.valores[0], f.valores[1]});
      conexion_.execute("DELETE FROM mae_productos_trib WHERE empresa = ? AND trib_codigo = ?",
                        {empresa_, cod});
      for (const Fila& f : tributos)
        conexion_.execute(
            "INSERT INTO mae_productos_trib (empresa, trib_codigo, trib_codt, trib_inc) "
            "VALUES (?, ?, ?, ?)",
            {empresa_, cod, f.valores[0], f.valores[1]});
      conexion_.execute("DELETE FROM mae_productos_rp WHERE empresa = ? AND rp_codigo = ?",
                        {empresa_, cod});
      for (const Fila& f : rangos)
        conexion_.execute(
            "INSERT INTO mae_productos_rp (empresa, rp_codigo, rp_row, rp_ini, rp_fin, rp_pv) "
            "VALUES (?, ?, ?, ?, ?, ?)",
            {empresa_, cod, f.valores[0], f.valores[1], f.valores[2], f.valores[3]});
      if (web) {
        // A copy, so that webValores keeps the typed code and only this statement gets the final
        // one.
        std::vector<data::Value> v = webValores;
        v[1] = cod;
        conexion_.execute(
            "INSERT INTO mae_productos_web (empresa, web_codigo, web_descripcion, web_img1, "
            "web_img2, web_img3, web_img4, web_img5) VALUES (?, ?, ?, ?, ?, ?, ?, ?) "
            "ON DUPLICATE KEY UPDATE web_descripcion = VALUES(web_descripcion), "
            "web_img1 = VALUES(web_img1), web_img2 = VALUES(web_img2), "
            "web_img3 = VALUES(web_img3), web_img4 = VALUES(web_img4), "
            "web_img5 = VALUES(web_img5)",
            v);
      }
      // The last step of the unit, after the components were read by the old code. From here on
      // codigo is the stored one, for the notice and the result.
      codigo = cod;
    });
  } catch (const data::DbError& e) {
    common::reportDbError("Graba Producto", e);
    return;
  }
  // Shown only once the unit of work has ended well, so the user is never told of a new number
  // that was then rolled back.
  if (!aviso.empty()) {
    msgBox(aviso, "Teskal - Valida Comando", mb::kInformation);
    text("TXT-COD").setText(codigo);
  }
  // Must be written before close(). A new product is reported as "S" with "0000", an existing one
  // as "E" with the value of fila_.
  ResultadoRegistro(variablesExternas(), ResultadoRegistro::Forma::Maestro)
      .escribir(data::fitText(nombre, 60), data::fitText(codigo, 20), nuevo ? "S" : "E",
                nuevo ? "0000" : fila_);
  msgBox("El registro se ha guardado con éxito", "Teskal - Valida Comando", mb::kInformation);
  close();
}

}  // namespace teskal::masters
