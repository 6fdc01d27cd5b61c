// The display of a product: its row of mae_productos on the controls, then
// its components into this form's work rows and its side tables on the grids.
#include "common/forms/db_error_message.h"
#include "masters/productos/frmmaepro.h"
#include "masters/productos/productos_items.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"

namespace teskal::masters {

using namespace forms;

namespace {

// The controls that take a stored value unchanged.
constexpr std::pair<const char*, const char*> kChecks[] = {
    {"art_descontinuado", "ChkDescontinuado"},
    {"art_transporte", "ChkTransporte"},
    {"art_bloq_can", "ChkBlqCan"},
    {"art_bloq_pre", "ChkBlqUni"},
    {"art_bloq_desc", "ChkBlqDes"},
    {"art_inc_iva", "ChkIncIva"},
    {"art_inc_ico", "ChkIncIco"},
    {"art_ico_yo", "chkYO"},
    {"art_ing_ter", "chkingter"},
    {"art_av_paq", "ChkPaq"},
    {"art_habilita_autor", "chkAutor"},
    {"art_si_costofijo", "Chkcostof"},
    {"art_habilita_web", "chkWHab"},
    {"art_proyectos", "ChkProyectos"},
};

// Ties a numeric column to its box and the decimals it is shown with.
struct Numero {
  const char* columna;
  const char* control;
  int decimales;
};
// Numbers loaded for any product. The stock limits, the cost and the minimum sale are not here
// because leerProducto loads them only when their check box is on.
constexpr Numero kNumeros[] = {
    {"art_tope_desc", "TXT-TOPE-DESC", 2},
    {"art_pre_vta1", "TXT-PRECIO1", 2},
    {"art_pre_vta2", "TXT-PRECIO2", 2},
    {"art_pre_vta3", "TXT-PRECIO3", 2},
    {"art_pre_vta4", "TXT-PRECIO4", 2},
    {"art_pre_vta5", "TXT-PRECIO5", 2},
    {"art_pre_vta6", "TXT-PRECIO6", 2},
    {"art_peso", "TXT-PESO", 4},
    {"art_durap", "TXT-DURP", 4},
    {"art_durav", "TXT-DURV", 4},
    {"art_horno_temp1", "TXT-TEMPINI", 0},
    {"art_horno_temp2", "TXT-TEMPCOC", 0},
    {"art_horno_tempf", "TXT-TEMPFIN", 0},
    {"art_horno_tiempoh", "TXT-TIEMPO1", 0},
    {"art_horno_tiempoenfr", "TXT-TIEMPO2", 0},
    {"art_av_col", "TXT-COLREP", 0},
    {"art_val_costofijo", "TXT-COSTOF", 2},
    {"art_minimo_alto", "TXT-altomin", 2},
    {"art_minimo_ancho", "TXT-anchomin", 2},
    {"art_minimo_m2", "TXT-m2min", 2},
};

// Cuts the extra decimals without rounding: 12.349 shown with 2 decimals is 12.34.
void numero(Form& f, const char* control, const data::Recordset& rs, const char* columna,
            int decimales) {
  f.text(control).setValue(rs[columna].decimal().truncate(decimales));
}

}  // namespace

// The side tables follow the code box whether or not a product was found:
// a product shown has put its code there, a missing one leaves what it held.
void FRMMAEPRO::MOSTRAR_REGISTRO(const std::string& pedido) {
  // The order matters: leerProducto puts the product's own code in the code box, and the clearing,
  // the copy and the side tables then work by codigoActual. If the barcode 77123 belongs to K1,
  // the components copied are those of K1, not of 77123.
  try {
    // A blank code finds a product whose code or barcode is blank.
    const bool encontrado = leerProducto(pedido);
    INICIALIZAR_TABLA_TMPMP();
    // The stored components are copied with their state under this form's work id, so editing them
    // does not touch mae_productos_mp.
    conexion_.execute(
        "INSERT INTO tmp_promp (tmp_id, empresa, tmp_cod, tmp_est, tmp_codmp, tmp_canmp, "
        "tmp_valmp) SELECT ?, empresa, mp_codigo, mp_estp, mp_codigo_mp, mp_cantidad, mp_valor "
        "FROM mae_productos_mp WHERE empresa = ? AND mp_codigo = ?",
        {idTrabajo_, empresa_, codigoActual()});
    // The type's procedure ran before the copy: the grids show the product's own rows now.
    if (encontrado) MOSTRAR_COMPONENTES();
    // Runs even when nothing was found, with whatever code the box holds.
    mostrarLadosTablas();
  } catch (const data::DbError& e) {
    common::reportDbError("Muestra Registro", e);
  }
}

// Fills the controls from the product's row and returns true, or returns false without changing
// any control when there is none. Check boxes and type options come before the fields that depend
// on them, since their procedures show, hide or enable those fields.
bool FRMMAEPRO::leerProducto(const std::string& codigo) {
  // An exact code first, then the first barcode in the table's key order.
  data::Recordset rs(conexion_,
                     "SELECT * FROM mae_productos WHERE empresa = ? AND "
                     "(art_codigo = ? OR art_barras = ?) ORDER BY art_codigo = ? DESC, "
                     "art_codigo LIMIT 1",
                     {empresa_, codigo, codigo, codigo});
  // Reached before any control is written, so a failed search keeps what the user has typed.
  if (rs.eof()) return false;
  // From here on codigoActual answers with the stored code, even if the search was by barcode.
  text("TXT-COD").setText(items::sinBlancosFinales(rs["art_codigo"].str()));
  text("TXT-NOM").setText(rs["art_nombre"].str());
  text("TXT-CODB").setText(rs["art_barras"].str());
  items::elegirCodigo(combo("CboFam"), rs["art_fam"].str());
  items::elegirCodigo(combo("CboGru"), rs["art_gru"].str());
  items::elegirCodigo(combo("CboSub"), rs["art_sub"].str());
  // Shown whole, so a save writes back what was stored.
  text("TXT-PRESENTACION").setText(rs["art_presentacion"].str());
  text("TXT-TALLA").setText(rs["art_talla"].str());
  text("TXT-COLOR").setText(rs["art_color"].str());
  text("TXT-UBICACION").setText(rs["art_ubicacion"].str());

  check("ChkInv").setValue(static_cast<int>(rs["art_controlex"].int64()));
  // The series, lot and weight marks, the limits and the cost are read only under stock control;
  // otherwise the inventory fields are disabled and their stored values are not loaded.
  if (check("ChkInv").value() == 1) {
    HABILITA_INVENTARIOS();
    check("ChkSerie").setValue(static_cast<int>(rs["art_serie"].int64()));
    check("ChkLote").setValue(static_cast<int>(rs["art_lote"].int64()));
    check("ChkPeso").setValue(static_cast<int>(rs["art_fab_peso"].int64()));
    if (check("ChkLote").value() == 1) {
      label("LBL-FORMALOTE").setVisible(true);
      combo("Cbo-FORMALOTE").setVisible(true);
      const std::string lote = data::fitText(rs["art_lote_tipo"].str(), 20);
      // The lot format is a single character compared with the first one of each list entry. A
      // stored text with anything more after it selects nothing.
      if (items::blanco(lote.substr(1)))
        items::elegirPorCodigo(combo("Cbo-FORMALOTE"), lote.substr(0, 1),
                               [](const std::string& i) { return i.substr(0, 1); });
    }
    numero(*this, "TXT-CAN-MIN", rs, "art_can_min", 2);
    numero(*this, "TXT-CAN-MAX", rs, "art_can_max", 2);
    numero(*this, "TXT-COSTO", rs, "art_costo", 2);
  } else {
    INHABILITA_INVENTARIOS();
  }

  const std::string tipo = rs["art_tipoprod"].str();
  // "KT" picks OptKit and "FP" picks OptPFMP. A blank or unknown type falls to OptPT, just as "PT"
  // does, so an option is always chosen. An option already on is handled apart, because setting it
  // again would not be a change to run its procedure.
  const char* opcion = tipo == "PF"   ? "OptPF"
                       : tipo == "MP" ? "OptMP"
                       : tipo == "FP" ? "OptPFMP"
                       : tipo == "KT" ? "OptKit"
                       : tipo == "DS" ? "OptDes"
                                      : "OptPT";
  // The option's own procedure shows and fills the production grids.
  if (!option(opcion).value())
    option(opcion).setValue(true);
  else if (tipo == "DS")
    label("LBL-tipodes").setVisible(true), combo("CboTipoDes").setVisible(true);
  else
    tipoProducto(opcion);
  // Looked up after the option has been set. Entries are compared by the number taken from their
  // text, and if none matches the list keeps the selection it had.
  const std::int64_t des = rs["art_id_des"].int64();
  auto& tipos = combo("CboTipoDes");
  for (int i = 0; i < tipos.listCount(); ++i)
    if (items::idDescuento(tipos.list(i)) == des) {
      tipos.setListIndex(i);
      break;
    }

  check("ChkMedidas").setValue(static_cast<int>(rs["art_sobremedidas"].int64()));
  // The minimum sale is loaded only for products sold by measure, after its fields have been
  // enabled.
  if (check("ChkMedidas").value() == 1) {
    HABILITA_MEDIDAS();
    numero(*this, "TXT-VTA-MIN", rs, "art_venta_minimo", 2);
  } else {
    INHABILITA_MEDIDAS();
  }
  for (const auto& [columna, control] : kChecks)
    check(control).setValue(static_cast<int>(rs[columna].int64()));
  for (const Numero& n : kNumeros) numero(*this, n.control, rs, n.columna, n.decimales);
  // Only the first two characters of the tariff code count: "19" stays whole, and "5" is valid too
  // because substr stops at the end of the text.
  items::elegirCodigo(combo("CboIva"), rs["art_iva"].str().substr(0, 2));
  items::elegirCodigo(combo("CboIco"), rs["art_ico"].str().substr(0, 2));
  text("TXT-TXTTEMP").setText(rs["art_text_etiqtemp"].str());
  items::elegirPorCodigo(combo("cboForma"), rs["art_formulario"].str(),
                         [](const std::string& i) { return data::fitText(i, 20); });
  // Called after both the fixed-cost mark and its amount have been loaded by the tables above, so
  // it works on this product's values.
  clickCostoFijo();

  // The code is the key of the work rows and the side tables, so once a product is shown it may
  // not be typed over. The box leaves the tab order and takes the label's colour to look locked.
  auto& cod = text("TXT-COD");
  cod.setReadOnly(true);
  cod.setTabStop(false);
  cod.setBackColor(label("LBL-COD").backColor());
  mostrado_ = true;
  // The lock and mostrado_ are set before the focus moves, so any procedure set off by the move
  // finds the product already shown.
  text("TXT-NOM").setFocus();
  if (rs["art_habilita_web"].int64() == 1) mostrarWeb();
  return true;
}

// Shows the web description and up to five images. The ids come from the product's database and
// the names from the image bank, through a second connection. Without a web row the controls are
// left as they were.
void FRMMAEPRO::mostrarWeb() {
  data::Recordset rs(conexion_,
                     "SELECT * FROM mae_productos_web WHERE empresa = ? AND web_codigo = ?",
                     {empresa_, codigoActual()});
  if (rs.eof()) return;
  text("txtWDescr").setText(rs["web_descripcion"].str());
  auto& g = grid("TABIMG");
  // Every id first, then the names: a failed name leaves the ids shown.
  std::int64_t ids[6] = {};
  for (int i = 1; i <= 5; ++i) {
    ids[i] = rs["web_img" + std::to_string(i)].int64();
    g.setTextMatrix(i, 0, std::to_string(ids[i]));
  }
  for (int i = 1; i <= 5; ++i) {
    // An id of zero or less means no image, so the bank is not asked.
    if (ids[i] <= 0) continue;
    data::Recordset img(imagenes_, "SELECT img_nom FROM bco_img WHERE id = ?", {ids[i]});
    if (!img.eof()) g.setTextMatrix(i, 1, img["img_nom"].str());
  }
}

// Fills the price ranges, the packages and the tributes by the code in the box. A grid is emptied
// only when there are rows to put in it; with none it keeps its present content, including the
// rows it starts with.
void FRMMAEPRO::mostrarLadosTablas() {
  const std::string codigo = codigoActual();
  {
    data::Recordset rs(conexion_,
                       "SELECT rp_ini, rp_fin, rp_pv FROM mae_productos_rp "
                       "WHERE empresa = ? AND rp_codigo = ? ORDER BY rp_row",
                       {empresa_, codigo});
    if (!rs.eof()) {
      auto& g = grid("VSFLP");
      // Leaves only the heading, so the first row read lands in row 1.
      g.setRows(1);
      for (; !rs.eof(); rs.moveNext()) {
        const int r = g.rows();
        g.setRows(r + 1);
        g.setValue(r, 0, rs["rp_ini"].decimal());
        g.setValue(r, 1, rs["rp_fin"].decimal());
        g.setValue(r, 2, rs["rp_pv"].decimal());
      }
    }
  }
  {
    // The join with mae_productos lets packages through only if the product itself exists, so rows
    // left under a code without a product are not shown.
    data::Recordset rs(conexion_,
                       "SELECT p.paq_paq FROM mae_productos_paq p JOIN mae_productos a "
                       "ON a.empresa = p.empresa AND a.art_codigo = p.paq_cod "
                       "WHERE p.empresa = ? AND p.paq_cod = ? ORDER BY p.paq_row",
                       {empresa_, codigo});
    if (!rs.eof()) {
      auto& g = grid("VSFPAQ");
      g.setRows(1);
      for (; !rs.eof(); rs.moveNext()) {
        const int r = g.rows();
        g.setRows(r + 1);
        g.setTextMatrix(r, 0, rs["paq_paq"].str());
      }
    }
  }
  {
    data::Recordset rs(conexion_,
                       "SELECT trib_codt, trib_inc FROM mae_productos_trib "
                       "WHERE empresa = ? AND trib_codigo = ?",
                       {empresa_, codigo});
    if (!rs.eof()) {
      auto& g = grid("tabtributo");
      g.setRows(1);
      for (; !rs.eof(); rs.moveNext()) {
        const int r = g.rows();
        g.setRows(r + 1);
        g.setTextMatrix(r, 0, rs["trib_codt"].str());
        // The mark is written as a whole number in text, such as "1", which is the form the grid
        // cell takes.
        g.setTextMatrix(r, 1, std::to_string(rs["trib_inc"].int64()));
      }
    }
  }
}

}  // namespace teskal::masters
