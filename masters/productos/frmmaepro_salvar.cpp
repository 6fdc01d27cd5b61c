// The save of a product: new images into the image bank first, then the
// product row and its side tables in one transaction (components, grouped
// products, other taxes, price ranges, web row). A failure rolls it all back
// and leaves the form open as typed.
#include <string>
#include <vector>

#include "common/forms/db_error_message.h"
#include "common/forms/image_bank.h"
#include "common/records/lookup_records.h"
#include "common/session/session_records.h"
#include "masters/productos/frmmaepro.h"
#include "masters/productos/productos_items.h"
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
  const Decimal v = f.text(control).value().truncate(decimales);
  return sinSigno ? v.abs() : v;
}

int marca(const Form& f, const char* control) { return f.check(control).value() == 1 ? 1 : 0; }

struct Columna {
  const char* nombre;
  data::Value valor;
};

const char* tipoMarcado(const Form& f) {
  return f.option("OptPF").value()     ? "PF"
         : f.option("OptMP").value()   ? "MP"
         : f.option("OptPFMP").value() ? "FP"
         : f.option("OptKit").value()  ? "KT"
         : f.option("OptDes").value()  ? "DS"
                                       : "PT";
}

// The 61 columns but the key and the cost, in the order the product row
// keeps them.
std::vector<Columna> columnasProducto(const Form& f, const std::string& tipo,
                                      const std::string& nombre) {
  std::int64_t idDes = 0;
  if (tipo == "DS") {
    // A discount without a chosen type stores "00".
    idDes = items::idDescuento(items::elegido(f.combo("CboTipoDes")));
  }
  auto lista = [&f](const char* c) { return items::elegido(f.combo(c)); };
  std::vector<Columna> columnas = {
      {"art_nombre", items::sinBlancosFinales(nombre)},
      {"art_barras", items::sinBlancosFinales(data::fitText(f.text("TXT-CODB").text(), 30))},
      {"art_descontinuado", marca(f, "ChkDescontinuado")},
      {"art_transporte", marca(f, "ChkTransporte")},
      {"art_fam", items::codigo(f.combo("CboFam"))},
      {"art_gru", items::codigo(f.combo("CboGru"))},
      {"art_sub", items::codigo(f.combo("CboSub"))},
      {"art_presentacion", f.text("TXT-PRESENTACION").text()},
      {"art_talla", f.text("TXT-TALLA").text()},
      {"art_color", f.text("TXT-COLOR").text()},
      {"art_ubicacion", f.text("TXT-UBICACION").text()},
      {"art_controlex", marca(f, "ChkInv")},
      {"art_serie", marca(f, "ChkSerie")},
      {"art_lote", marca(f, "ChkLote")},
      {"art_proyectos", marca(f, "ChkProyectos")},
      {"art_fab_peso", marca(f, "ChkPeso")},
      {"art_lote_tipo", items::sinBlancosFinales(lista("Cbo-FORMALOTE"))},
      {"art_tipoprod", tipo},
      {"art_id_des", idDes},
      {"art_can_min", numero(f, "TXT-CAN-MIN", 2)},
      {"art_can_max", numero(f, "TXT-CAN-MAX", 2)},
      {"art_sobremedidas", marca(f, "ChkMedidas")},
      {"art_tope_desc", numero(f, "TXT-TOPE-DESC", 2, true)},
      {"art_venta_minimo", numero(f, "TXT-VTA-MIN", 2)},
      {"art_bloq_can", marca(f, "ChkBlqCan")},
      {"art_bloq_pre", marca(f, "ChkBlqUni")},
      {"art_bloq_desc", marca(f, "ChkBlqDes")},
      {"art_inc_iva", marca(f, "ChkIncIva")},
      {"art_iva", items::codigo(f.combo("CboIva"))},
      {"art_inc_ico", marca(f, "ChkIncIco")},
      {"art_ico", items::codigo(f.combo("CboIco"))},
      {"art_ico_yo", marca(f, "chkYO")},
  };
  for (int i = 1; i <= 6; ++i) {
    static const char* const kPrecios[] = {"art_pre_vta1", "art_pre_vta2", "art_pre_vta3",
                                           "art_pre_vta4", "art_pre_vta5", "art_pre_vta6"};
    columnas.push_back({kPrecios[i - 1], numero(f, ("TXT-PRECIO" + std::to_string(i)).c_str(), 2)});
  }
  const std::vector<Columna> resto = {
      {"art_peso", numero(f, "TXT-PESO", 4, true)},
      {"art_durap", numero(f, "TXT-DURP", 4, true)},
      {"art_durav", numero(f, "TXT-DURV", 4, true)},
      {"art_horno_temp1", numero(f, "TXT-TEMPINI", 0, true)},
      {"art_horno_temp2", numero(f, "TXT-TEMPCOC", 0, true)},
      {"art_horno_tempf", numero(f, "TXT-TEMPFIN", 0, true)},
      {"art_horno_tiempoh", numero(f, "TXT-TIEMPO1", 0, true)},
      {"art_horno_tiempoenfr", numero(f, "TXT-TIEMPO2", 0, true)},
      {"art_text_etiqtemp",
       items::sinBlancosFinales(data::fitText(f.text("TXT-TXTTEMP").text(), 100))},
      {"art_ing_ter", marca(f, "chkingter")},
      {"art_av_paq", marca(f, "ChkPaq")},
      {"art_formulario", items::sinBlancosFinales(data::fitText(lista("cboForma"), 20))},
      {"art_av_col", numero(f, "TXT-COLREP", 0, true)},
      {"art_si_costofijo", marca(f, "Chkcostof")},
      {"art_val_costofijo", numero(f, "TXT-COSTOF", 2, true)},
      {"art_habilita_web", f.check("chkWHab").value()},
      {"art_habilita_autor", f.check("chkAutor").value()},
      {"art_minimo_alto", numero(f, "TXT-altomin", 2, true)},
      {"art_minimo_ancho", numero(f, "TXT-anchomin", 2, true)},
      {"art_minimo_m2", numero(f, "TXT-m2min", 2, true)},
  };
  columnas.insert(columnas.end(), resto.begin(), resto.end());
  return columnas;
}

// A side table's rows as the grid holds them now.
struct FilaLateral {
  std::vector<data::Value> valores;
};
struct TablasProducto {
  std::vector<FilaLateral> paquetes, tributos, rangos;
  // Company, code and description; none when the web row is not kept. The
  // image slots are read once the images are stored.
  std::vector<data::Value> web;
};

TablasProducto tablasProducto(const Form& f, std::int64_t empresa, const std::string& codigo,
                              bool web) {
  TablasProducto t;
  const auto& paq = f.grid("VSFPAQ");
  for (int i = 1; i < paq.rows(); ++i) {
    const std::string p = items::sinBlancosFinales(data::fitText(paq.textMatrix(i, 0), 20));
    if (!items::blanco(p)) t.paquetes.push_back({{p, i}});
  }
  const auto& trib = f.grid("tabtributo");
  for (int i = 1; i < trib.rows(); ++i) {
    const std::string c = items::sinBlancosFinales(data::fitText(trib.textMatrix(i, 0), 2));
    if (!items::blanco(c))
      t.tributos.push_back({{c, trib.value(i, 1).truncate(0).abs().toInt64() % 10}});
  }
  const auto& rp = f.grid("VSFLP");
  for (int i = 1; i < rp.rows(); ++i)
    t.rangos.push_back({{i, rp.value(i, 0).truncate(0).abs(), rp.value(i, 1).truncate(0).abs(),
                         rp.value(i, 2).truncate(2).abs()}});
  if (web)
    t.web = {empresa, codigo,
             items::sinBlancosFinales(data::fitText(f.text("txtWDescr").text(), 2500))};
  return t;
}

// The product row, new or over the stored one: every column the form shows.
void escribirProducto(data::Connection& con, std::int64_t empresa, const std::string& cod,
                      const std::vector<Columna>& columnas, bool nuevo) {
  std::vector<data::Value> valores;
  std::string sql;
  if (nuevo) {
    std::string nombres = "empresa, art_codigo", marcas = "?, ?";
    valores = {empresa, cod};
    for (const Columna& c : columnas) {
      nombres += std::string(", ") + c.nombre;
      marcas += ", ?";
      valores.push_back(c.valor);
    }
    sql = "INSERT INTO mae_productos (" + nombres + ") VALUES (" + marcas + ")";
  } else {
    sql = "UPDATE mae_productos SET ";
    for (const Columna& c : columnas) {
      sql += std::string(c.nombre) + " = ?, ";
      valores.push_back(c.valor);
    }
    sql.resize(sql.size() - 2);
    sql += " WHERE empresa = ? AND art_codigo = ?";
  }
  if (!nuevo) valores.insert(valores.end(), {data::Value(empresa), data::Value(cod)});
  if (con.execute(sql, valores) != 1)
    throw data::DbError::client(0, "El producto " + cod + " no se pudo actualizar");
}

// The side tables written again: the components from this form's work rows
// (typed under `codigo`), the grouped products, the other taxes and the price
// ranges.
void escribirTablasProducto(data::Connection& con, std::int64_t empresa, const std::string& cod,
                            const std::string& codigo, std::int64_t idTrabajo, bool componentes,
                            const TablasProducto& t) {
  con.execute("DELETE FROM mae_productos_mp WHERE empresa = ? AND mp_codigo = ?", {empresa, cod});
  if (componentes)
    con.execute(
        "INSERT INTO mae_productos_mp (empresa, mp_codigo, mp_estp, mp_codigo_mp, "
        "mp_cantidad, mp_valor) SELECT empresa, ?, tmp_est, tmp_codmp, tmp_canmp, tmp_valmp "
        "FROM tmp_promp WHERE tmp_id = ? AND empresa = ? AND tmp_cod = ?",
        {cod, idTrabajo, empresa, codigo});
  con.execute("DELETE FROM mae_productos_paq WHERE empresa = ? AND paq_cod = ?", {empresa, cod});
  for (const FilaLateral& f : t.paquetes)
    con.execute(
        "INSERT INTO mae_productos_paq (empresa, paq_cod, paq_paq, paq_row) VALUES (?, ?, ?, "
        "?)",
        {empresa, cod, f.valores[0], f.valores[1]});
  con.execute("DELETE FROM mae_productos_trib WHERE empresa = ? AND trib_codigo = ?",
              {empresa, cod});
  for (const FilaLateral& f : t.tributos)
    con.execute(
        "INSERT INTO mae_productos_trib (empresa, trib_codigo, trib_codt, trib_inc) "
        "VALUES (?, ?, ?, ?)",
        {empresa, cod, f.valores[0], f.valores[1]});
  con.execute("DELETE FROM mae_productos_rp WHERE empresa = ? AND rp_codigo = ?", {empresa, cod});
  for (const FilaLateral& f : t.rangos)
    con.execute(
        "INSERT INTO mae_productos_rp (empresa, rp_codigo, rp_row, rp_ini, rp_fin, rp_pv) "
        "VALUES (?, ?, ?, ?, ?, ?)",
        {empresa, cod, f.valores[0], f.valores[1], f.valores[2], f.valores[3]});
}

// The web row with the five image slots of TABIMG as they stand once its new
// images are stored.
void escribirWeb(data::Connection& con, const std::string& cod, const TablasProducto& t,
                 const forms::Grid& img) {
  std::vector<data::Value> v = t.web;
  v[1] = cod;
  for (int i = 1; i <= 5; ++i)
    v.emplace_back(i < img.rows() ? img.value(i, 0).truncate(0).abs().toInt64() : 0);
  con.execute(
      "INSERT INTO mae_productos_web (empresa, web_codigo, web_descripcion, web_img1, "
      "web_img2, web_img3, web_img4, web_img5) VALUES (?, ?, ?, ?, ?, ?, ?, ?) "
      "ON DUPLICATE KEY UPDATE web_descripcion = VALUES(web_descripcion), "
      "web_img1 = VALUES(web_img1), web_img2 = VALUES(web_img2), "
      "web_img3 = VALUES(web_img3), web_img4 = VALUES(web_img4), "
      "web_img5 = VALUES(web_img5)",
      v);
}

}  // namespace

// The new images into the image bank; the failure of one that cannot be
// stored, for the save to tell once its unit of work is undone.
std::optional<data::DbError> FRMMAEPRO::guardarImagenes() {
  auto& g = grid("TABIMG");
  for (int i = 1; i < g.rows(); ++i) {
    const std::string nombre = items::sinBlancosFinales(g.textMatrix(i, 1));
    if (g.value(i, 0).truncate(0).abs() != Decimal() || items::blanco(nombre)) continue;
    const std::string ruta = items::sinBlancosFinales(g.textMatrix(i, 2));
    try {
      const std::uint32_t id = common::storeImage(imagenes_, nombre, ruta);
      if (id == 0) throw data::DbError::client(0, "No se pudo leer el archivo de imagen " + ruta);
      // Stored now: saving again after a failure keeps this id instead of
      // storing the file a second time.
      g.setTextMatrix(i, 0, std::to_string(id));
    } catch (const data::DbError& e) {
      return e;
    }
  }
  return std::nullopt;
}

void FRMMAEPRO::SALVAR_REGISTRO() {
  // A save that ends early leaves no flag and "0000" for Salir to hand over.
  salida_.clear();
  salida_.setSub(84, 4, "0000");
  std::string codigo = codigoActual();
  if (items::blanco(codigo)) {
    msgBox("Faltan Datos para completar la operación", common::kTituloBaseDatos, mb::kCritical);
    text("TXT-COD").setFocus();
    return;
  }
  const bool web = check("chkWHab").value() == 1;

  const std::string tipo = tipoMarcado(*this);
  const std::string nombre = data::fitText(text("TXT-NOM").text(), 100);
  std::vector<Columna> columnas = columnasProducto(*this, tipo, nombre);
  columnas.push_back({"art_costo", numero(*this, "TXT-COSTO", 2)});
  const TablasProducto tablas = tablasProducto(*this, empresa_, codigo, web);
  const bool componentes = tipo == "PF" || tipo == "FP" || tipo == "KT";

  bool nuevo = false;
  std::optional<data::DbError> sinImagen;
  std::string aviso;
  try {
    data::runUnitOfWork(conexion_, [&](data::Transaction& tx) {
      aviso.clear();
      sinImagen.reset();
      std::string cod = codigo;
      data::Recordset rs(conexion_,
                         "SELECT art_codigo FROM mae_productos WHERE empresa = ? AND "
                         "art_codigo = ? FOR UPDATE",
                         {empresa_, cod});
      nuevo = rs.eof();
      rs.close();
      if (!nuevo && !mostrado_ && cod == propuesto_) {
        // The number F2 proposed was stored by another user meanwhile: take the next one.
        data::Recordset mx(conexion_,
                           "SELECT max(cast(art_codigo as decimal(30,0))) AS maximo FROM "
                           "mae_productos WHERE empresa = ? FOR UPDATE",
                           {empresa_});
        cod = std::to_string((mx["maximo"].isNull() ? 0 : mx["maximo"].int64()) + 1);
        aviso = "El código " + codigo +
                " fue tomado por otro usuario; el producto se guarda con "
                "el código " +
                cod;
        nuevo = true;
      }
      // The flag goes into the form's copy before the row is written: a failed
      // write leaves it there, with no name or code, for Salir to hand over.
      salida_.clear();
      salida_.setSub(83, 1, nuevo ? "S" : "E");
      salida_.setSub(84, 4, nuevo ? "0000" : fila_);
      escribirProducto(conexion_, empresa_, cod, columnas, nuevo);
      escribirTablasProducto(conexion_, empresa_, cod, codigo, idTrabajo_, componentes, tablas);
      // The images go to the image bank once the product and its side tables
      // are written; one that cannot be stored saves nothing of the product,
      // and is told once the rows are let go.
      if (web) {
        sinImagen = guardarImagenes();
        if (sinImagen) {
          tx.rollback();
          return;
        }
        escribirWeb(conexion_, cod, tablas, grid("TABIMG"));
      }
      codigo = cod;
    });
  } catch (const data::DbError& e) {
    common::reportDbError("Graba Producto", e);
    return;
  }
  if (sinImagen) {
    common::reportDbError("Guarda Imagen", *sinImagen);
    return;
  }
  if (!aviso.empty()) {
    msgBox(aviso, "Teskal - Valida Comando", mb::kInformation);
    text("TXT-COD").setText(codigo);
  }
  ResultadoRegistro(salida_, ResultadoRegistro::Forma::Maestro)
      .escribir(data::fitText(nombre, 60), data::fitText(codigo, 20), nuevo ? "S" : "E",
                nuevo ? "0000" : fila_);
  variablesExternas() = salida_;
  msgBox("El registro se ha guardado con éxito", "Teskal - Valida Comando", mb::kInformation);
  close();
}

}  // namespace teskal::masters
