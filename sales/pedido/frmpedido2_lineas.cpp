// The order's lines: the product check with its measures, the line value,
// the entry of a line with its measures and production data, the display
// and removal of a line, the running totals and the lines brought from a
// quotation.
#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "common/documento/cabecera_captura.h"
#include "common/documento/linea_previa.h"
#include "common/forms/db_error_message.h"
#include "common/forms/db_error_record.h"
#include "common/forms/open_form.h"
#include "common/records/document_records.h"
#include "common/records/lookup_records.h"
#include "common/records/sales_dialog_records.h"
#include "common/report/traetemp.h"
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "common/validacion/val_organizacion.h"
#include "common/validacion/valart.h"
#include "common/validacion/validacion.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/year.h"
#include "platform/forms/backend.h"
#include "platform/forms/controls.h"
#include "platform/forms/grid.h"
#include "platform/os/record_codec.h"
#include "platform/os/record_file.h"
#include "platform/records/mask.h"
#include "sales/documento/captura_lineas.h"
#include "sales/documento/captura_ventas.h"
#include "sales/documento/documento_venta_grabar.h"
#include "sales/documento/documento_venta_records.h"
#include "sales/pedido/frmpedido2.h"
#include "sales/pedido/informe_pedidos.h"
#include "sales/pedido/pedido_records.h"

namespace teskal::sales {

using namespace forms;

namespace {

constexpr const char* kFaltan = "Faltan datos para completar la operación";

Decimal minimo(const records::Digits<7>& campo) { return common::impliedValue(campo, 2); }

const Decimal kTope(1'000'000'000'000LL);  // a line value holds 12 integer digits

}  // namespace

Decimal FRMPEDIDO2::valorLinea(const Decimal& cantidad, const Decimal& unitario) {
  const Decimal producto = cantidad.abs().truncate(3).mul(unitario.abs().truncate(2), 5);
  return (producto.truncate(2) + Decimal::fromScaled(50, 2)).truncate(0);
}

FRMPEDIDO2::BaseImpuesto FRMPEDIDO2::baseImpuesto(const Decimal& valor, const Decimal& poriva,
                                                  int inciva, const Decimal& porinc, int incinc) {
  const bool iva = !poriva.isZero() && inciva == 1;
  const bool inc = !porinc.isZero() && incinc == 1;
  const Decimal incluido = iva && inc ? poriva + porinc : iva ? poriva : inc ? porinc : Decimal(0);
  BaseImpuesto r;
  r.base = valor;
  if (incluido > Decimal(0)) {
    const Decimal factor = Decimal(1) + incluido.div(Decimal(100), 6).truncate(2);
    r.base = valor.div(factor, 6).truncate(2);
  }
  const Decimal tasa = poriva + porinc;
  if (tasa > Decimal(0))
    r.impuesto = r.base.mul(tasa.div(Decimal(100), 6).truncate(2), 6).truncate(2);
  return r;
}

void FRMPEDIDO2::VALIDA_ARTICULO() {
  if (campo_ != "ART") return;
  records::Text<20> codigo;
  ARTICULO_VAL_T a;
  if (!common::cabecera::validarProducto(*this, conexion_, codigo, a)) return;
  validado_ = codigo.trimmed();
  label("LblNomArt").setCaption(a.art_nombre.trimmed());
  if (common::enBlanco(text("TxtConc").text())) text("TxtConc").setText(a.art_nombre.trimmed());
  const int lista = static_cast<int>(
      Decimal::parse(label("LblLpNum").caption()).value_or(Decimal(0)).abs().toInt64() % 10);
  if (text("TxtCosUni").value().isZero() && lista >= 1 && lista <= 6)
    text("TxtCosUni").setValue(captura::precioLista(a, lista));
  std::string codIva = a.art_iva.trimmed(), codInc = a.art_ico.trimmed();
  Decimal porIva = common::impliedValue(a.por, 2), porInc = common::impliedValue(a.ico_por, 2);
  if (impuestos_[0] == '1') {
    if (impuestos_[1] == '0') codIva.clear(), porIva = Decimal(0);
    if (impuestos_[2] == '0') codInc.clear(), porInc = Decimal(0);
  } else if (a.art_ico_yo.value() == 0) {
    codInc.clear();
    porInc = Decimal(0);
  }
  text("TxtCodIva").setText(codIva);
  text("TxtPorIva").setValue(porIva);
  text("txtIncIva").setText(std::to_string(a.art_inc_iva.value()));
  text("TxtCodInc").setText(codInc);
  text("TxtPorInc").setValue(porInc);
  text("txtIncInc").setText(std::to_string(a.art_inc_ico.value()));
  sobremedidas_ = a.art_sobremedidas.value() == 1;
  otrosPed_ = a.otros_ped.value() == 1;
  familia_ = a.art_fam.trimmed();
  // The product's VAT account, whatever the type's or the exclusion's flags
  // left of its code.
  ctaIva_ = a.puc_des.trimmed();
  if (!sobremedidas_) return;
  auto& m = linkageFormatoMedidas();
  m.anchoMinimo = minimo(a.art_minimo_ancho);
  m.altoMinimo = minimo(a.art_minimo_alto);
  m.areaMinima = minimo(a.art_minimo_m2);
  common::callForm(*this, "frmMedidas1");
  text("TxtCantidad").setValue(m.m2.value().truncate(3));
}

void FRMPEDIDO2::TOTALIZAR_PRODUCTO() {
  text("TxtValor").setValue(valorLinea(text("TxtCantidad").value(), text("TxtCosUni").value()));
}

// The header and line fields a line needs, and the line read from them.
bool FRMPEDIDO2::chequearLinea(linea::FilaTmp& f) {
  if (sobremedidas_ && linkageFormatoMedidas().idMedidas.value().isZero()) {
    msgBox("Debe Ingresar las medidas del producto", tituloFaltante("MEDIDAS"), mb::kCritical);
    text("TxtCod").setFocus();
    return false;
  }
  auto falta = [&](const char* palabra, const char* caja) {
    msgBox(kFaltan, tituloFaltante(palabra), mb::kCritical);
    control(caja).setFocus();
    return false;
  };
  // The zone and project boxes are FRMPEDIDO's.
  const auto vacia = [&](const char* caja) {
    return has(caja) && text(caja).enabled() &&
           common::enBlanco(common::cortar(text(caja).text(), 5));
  };
  if (text("TxtNum").enabled() && common::enBlanco(text("TxtNum").text()))
    return falta("NUM", "TxtNum");
  if (text("TxtIDProvee").value().abs().truncate(0).isZero()) return falta("TER", "TxtIDProvee");
  if (vacia("txtSuc")) return falta("SUC", "txtSuc");
  if (vacia("TxtProy")) return falta("PROY", "TxtProy");
  if (text("txtVen").enabled() && text("txtVen").value().abs().truncate(0).isZero())
    return falta("VEN", "txtVen");
  if (vacia("Txtzon")) return falta("ZON", "Txtzon");
  if (common::enBlanco(text("TxtCod").text())) return falta("COD", "TxtCod");
  if (text("TxtCantidad").value().abs().truncate(3).isZero()) return falta("CANT", "TxtCantidad");
  TOTALIZAR_PRODUCTO();
  f.cod = common::cortar(text("TxtCod").text(), 20);
  f.cantidad = text("TxtCantidad").value().abs().truncate(3);
  f.cosuni = text("TxtCosUni").value().abs().truncate(2);
  f.valoru = f.cosuni;
  f.valort = valorLinea(f.cantidad, f.cosuni);
  if (f.valort >= kTope) {
    msgBox("El valor de la línea excede el tamaño permitido", kTituloCaptura, mb::kCritical);
    text("TxtCantidad").setFocus();
    return false;
  }
  f.total = f.valort;
  f.codiva = common::cortar(text("TxtCodIva").text(), 2);
  f.poriva = text("TxtPorIva").value().abs().truncate(2);
  f.inciva = static_cast<int>(text("txtIncIva").value().abs().toInt64() % 10);
  f.codico = common::cortar(text("TxtCodInc").text(), 2);
  f.porico = text("TxtPorInc").value().abs().truncate(2);
  f.incico = static_cast<int>(text("txtIncInc").value().abs().toInt64() % 10);
  f.baseimp = baseImpuesto(f.valort, f.poriva, f.inciva, f.porico, f.incico).base;
  f.comenta = common::primeros(text("TxtConc").text(), 100);
  f.lot = otrosPed_ ? 1 : 0;
  f.ser = sobremedidas_ ? 1 : 0;
  return true;
}

// The capture's header row, with what the header shows when the first line
// is stored; with `zonaYCentro`, the branch's zone and cost centre too (a
// stored order opened leaves both to the table).
std::int64_t FRMPEDIDO2::crearCabeza(const std::optional<std::string>& proyecto, bool zonaYCentro) {
  // A branch the customer proposed was never checked by hand: its zone and
  // cost centre are read now, quietly.
  const std::string suc = common::cortar(text("txtSuc").text(), 5);
  if (zonaYCentro && suc != sucursalLeida_) {
    SUCURSAL_VAL_T s;
    records::Text<1> valido("S");
    common::Mensaje mensaje;
    VALSUC(records::Text<3>("MOV"), conexionAdo().texto, linkageEmpresa().codigo,
           records::Text<5>(suc), s, valido, mensaje);
    const bool hay = valido.str() != "N";
    zona_ = hay ? s.zona.trimmed() : std::string();
    centro_ = hay ? s.centro.trimmed() : std::string();
    sucursalLeida_ = suc;
  }
  // The date as the three boxes hold it now, a year or month typed after
  // the day was left included.
  char fecha[16];
  std::snprintf(fecha, sizeof fecha, "%08d", common::cabecera::fechaDeLasCajas(*this));
  std::vector<data::Value> v{linkageEmpresa().codigo.value(),
                             linkageUsuario().usuario.trimmed(),
                             tipo_,
                             common::cortar(text("TxtNum").text(), 18),
                             captura::conBarras(fecha),
                             text("TxtIDProvee").value().abs().truncate(0).toInt64(),
                             common::primeros(text("TxtConcepto").text(), 1500),
                             suc,
                             proyecto         ? common::cortar(*proyecto, 5)
                             : has("TxtProy") ? common::cortar(text("TxtProy").text(), 5)
                                              : std::string(),
                             text("txtVen").value().abs().truncate(0).toInt64()};
  if (zonaYCentro) {
    v.emplace_back(centro_);
    v.emplace_back(has("Txtzon") ? common::cortar(text("Txtzon").text(), 5) : zona_);
  }
  conexion_.execute(std::string("INSERT INTO tmp_cabeza (tmp_empresa, tmp_modulo, tmp_usuario, "
                                "tmp_comp, tmp_numero, tmp_fecha, tmp_nit, tmp_conc, tmp_suc, "
                                "tmp_proy, tmp_ven") +
                        (zonaYCentro ? ", tmp_cen, tmp_zon) VALUES (?, 'ped', ?, ?, ?, ?, ?, "
                                       "?, ?, ?, ?, ?, ?)"
                                     : ") VALUES (?, 'ped', ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    std::span<const data::Value>(v));
  return static_cast<std::int64_t>(conexion_.lastIdentity());
}

void FRMPEDIDO2::limpiarLinea() {
  for (const char* n : {"TxtCod", "TxtCantidad", "TxtCosUni", "TxtCodIva", "TxtPorIva", "TxtConc",
                        "TxtValor", "txtIncIva", "TxtCodInc", "TxtPorInc", "txtIncInc"})
    text(n).setText({});
  label("LblNomArt").setCaption({});
  linkageFormatoMedidas().idMedidas = 0;
  sobremedidas_ = otrosPed_ = false;
  validado_.clear();
  text("TxtCod").setFocus();
}

void FRMPEDIDO2::filaGrilla(const linea::FilaTmp& f, std::int64_t idDet, const std::string& iddet,
                            const std::string& idven) {
  Grid& g = grid("TABMOV");
  const int r = captura::filaNueva(g);
  g.setTextMatrix(r, 1, f.cod);
  g.setValue(r, 2, f.cantidad);
  g.setValue(r, 3, f.cosuni);
  g.setTextMatrix(r, 4, f.codiva);
  g.setValue(r, 5, f.poriva);
  g.setValue(r, 6, f.valort);
  g.setTextMatrix(r, 7, f.comenta);
  g.setValue(r, 8, Decimal(idDet));
  g.setTextMatrix(r, 9, ctaIva_);
  g.setValue(r, 10, Decimal(f.inciva));
  g.setTextMatrix(r, 11, iddet);
  g.setTextMatrix(r, 12, idven);
  g.setTextMatrix(r, 13, f.codico);
  g.setValue(r, 14, f.porico);
  g.setValue(r, 15, Decimal(f.incico));
  if (g.cols() > 17) g.setValue(r, 17, Decimal(f.lot));
  filaActual_ = r;
}

// The line's work rows in one unit (the capture's header with the first
// line, the measures row tied to it); the grid row and the totals only once
// they are stored.
bool FRMPEDIDO2::ADICIONAR_REGISTRO() {
  linea::FilaTmp f;
  if (!chequearLinea(f)) return false;
  f.columnas = linea::kColumnasTrabajoPedido;
  const long long medidas = f.ser == 1 ? linkageFormatoMedidas().idMedidas.value().toInt64() : 0;
  agregando_ = true;
  const auto hecha = captura::adicionarLinea(
      *this, conexion_, [this] { return crearCabeza(); }, f, {}, {}, true,
      [&](const linea::Guardado& hecho) {
        if (medidas == 0) return;
        conexion_.execute(
            "UPDATE tmp_detalle_med SET tmp_id = ?, tmp_id_det = ? WHERE tmp_id_med = ?",
            {hecho.tmpId, hecho.idDet, medidas});
      });
  if (!hecha) {
    agregando_ = false;
    return false;
  }
  const linea::Guardado& g = *hecha;
  filaGrilla(f, g.idDet, "", "");
  TOTALIZAR_COMPROBANTE(f.valort, f.poriva, f.inciva, f.porico, f.incico, 1);
  if (f.lot == 1) {
    auto& o = lkOtrosPed();
    o.linea = 0u;
    o.producto = f.cod;
    o.familia = familia_;
    auto& l = lkLote();
    l.tmpId = static_cast<unsigned long long>(g.tmpId % 10'000'000'000LL);
    l.idDet = static_cast<unsigned long long>(g.idDet % 10'000'000'000LL);
    common::callForm(*this, "FRMPEDIDOP1");
  }
  limpiarLinea();
  agregando_ = false;
  return true;
}

// The entry written back over the picked line: its work row, its grid row
// and the totals, the old line taken off and the new one added.
void FRMPEDIDO2::MODIFICAR_REGISTRO() {
  Grid& g = grid("TABMOV");
  const int r = filaActual_;
  const std::int64_t idDet =
      r > 0 && r < g.rows() ? g.value(r, 8).abs().toInt64() % 100'000'000'000LL : 0;
  if (idDet == 0) {
    msgBox("Debe seleccionar un registro de la lista", "Teskal - Valida Registro", mb::kCritical);
    return;
  }
  linea::FilaTmp f;
  if (!chequearLinea(f)) return;
  try {
    linea::modificar(conexion_, tmpId(), idDet, f, {}, {});
  } catch (const data::DbError& e) {
    common::reportDbError(kFallaPedidos, "MODIFICAR-REGISTRO", e);
    return;
  }
  TOTALIZAR_COMPROBANTE(g.value(r, 6), g.value(r, 5), static_cast<int>(g.value(r, 10).toInt64()),
                        g.value(r, 14), static_cast<int>(g.value(r, 15).toInt64()), -1);
  g.setTextMatrix(r, 1, f.cod);
  g.setValue(r, 2, f.cantidad);
  g.setValue(r, 3, f.cosuni);
  g.setTextMatrix(r, 4, f.codiva);
  g.setValue(r, 5, f.poriva);
  g.setValue(r, 6, f.valort);
  g.setTextMatrix(r, 7, f.comenta);
  g.setValue(r, 10, Decimal(f.inciva));
  g.setTextMatrix(r, 13, f.codico);
  g.setValue(r, 14, f.porico);
  g.setValue(r, 15, Decimal(f.incico));
  TOTALIZAR_COMPROBANTE(f.valort, f.poriva, f.inciva, f.porico, f.incico, 1);
  limpiarLinea();
}

// The picked line in the entry's labels.
void FRMPEDIDO2::MOSTRAR_DATOS_DETALLE() {
  const Grid& g = grid("TABMOV");
  const int r = g.row();
  // No message: a row past the last (the grid emptied under its current
  // row) has no line to show, as the title row has none.
  if (agregando_ || r <= 0 || r >= g.rows()) return;
  filaActual_ = r;
  label("LblRow").setCaption(std::to_string(r));
  label("LblIdDet").setCaption(g.textMatrix(r, 8));
  captura::nombreProducto(*this, conexion_, g.textMatrix(r, 1));
}

// The grid's current line goes from the work rows, then from the grid and
// the totals; a stored line is remembered for the save.
void FRMPEDIDO2::ELIMINAR_REGISTRO_TABMOV() {
  Grid& g = grid("TABMOV");
  const int r = g.row();
  const bool hay = r > 0 && r < g.rows();
  const long long idDet = hay ? g.value(r, 8).abs().toInt64() % 100'000'000'000LL : 0;
  label("LblRow").setCaption(hay ? std::to_string(idDet) : std::string());
  label("LblRowEdit").setCaption(label("LblRow").caption());
  label("LblIdDet").setCaption(std::to_string(idDet));
  if (!captura::retirarLinea(conexion_, tmpId(), idDet)) return;
  fuentes_.erase(idDet);
  if (!common::enBlanco(g.textMatrix(r, 11)))
    list("LstBorrar").addItem(records::formatMask(g.value(r, 11).abs().truncate(0), "99999999999"));
  TOTALIZAR_COMPROBANTE(g.value(r, 6), g.value(r, 5), static_cast<int>(g.value(r, 10).toInt64()),
                        g.value(r, 14), static_cast<int>(g.value(r, 15).toInt64()), -1);
  g.removeRow(r);
  filaActual_ = 0;
  label("LblIdDet").setCaption("0");
}

// The three boxes, one line added (signo 1) or taken off (-1) at a time,
// each rounded to whole units.
void FRMPEDIDO2::TOTALIZAR_COMPROBANTE(const Decimal& valor, const Decimal& poriva, int inciva,
                                       const Decimal& porinc, int incinc, int signo) {
  const BaseImpuesto b = baseImpuesto(valor, poriva, inciva, porinc, incinc);
  const auto redondo = [](const Decimal& v) {
    return (v.abs() + Decimal::fromScaled(50, 2)).truncate(0);
  };
  const auto mas = [&](const Decimal& v) { return signo > 0 ? v : -v; };
  const Decimal subtotal = redondo(text("TXTSUBTOT").value() + mas(b.base));
  const Decimal impuesto = redondo(text("TXTTOTIVA").value() + mas(b.impuesto));
  text("TXTSUBTOT").setValue(subtotal);
  text("TXTTOTIVA").setValue(impuesto);
  text("TxtTOTAL").setValue(subtotal + impuesto);
}

// The chosen quotation lines, in order, each entered as a typed line: one
// the entry refuses (a header box still empty, say) is told by the entry and
// left out, and the next one follows. A line no longer stored fails the
// reading: the database error is told and the reading ends (false).
bool FRMPEDIDO2::cargarLineasCotizacion(const std::vector<grabar::Fuente>& porCargar) {
  for (const grabar::Fuente& fuente : porCargar) {
    // A failure names the column being read (the statement's, "det_cod").
    std::string paso = "det_cod";
    try {
      data::Recordset rs(conexion_,
                         data::substituteYear("SELECT movinv_det_YYYY.*, movinv_ven_YYYY.* FROM "
                                              "movinv_det_YYYY LEFT OUTER JOIN movinv_ven_YYYY ON "
                                              "movinv_det_YYYY.det_id = movinv_ven_YYYY.det_id "
                                              "WHERE movinv_det_YYYY.det_id = ?",
                                              fuente.ano),
                         {fuente.det});
      const auto campo = [&](const char* columna) {
        paso = columna;
        return rs[columna];
      };
      // Read in this order; the quantity, cost total and currency are read
      // and not used (the file's record gives the quantity).
      const std::string cod = campo("det_cod").str();
      static_cast<void>(campo("det_cantidad"));
      static_cast<void>(campo("det_total"));
      const std::string codiva = campo("det_codiva").str();
      const Decimal poriva = campo("det_poriva").decimal();
      const long long inciva = campo("det_inciva").int64();
      const std::string comenta = campo("det_comenta").str();
      static_cast<void>(campo("ven_mon"));
      const Decimal valuni = campo("ven_valuni").decimal();
      const Decimal total = campo("ven_total").decimal();
      text("TxtCod").setText(cod);
      text("TxtCantidad").setValue(fuente.cantidad);
      text("TxtCosUni").setValue(valuni.abs().truncate(2));
      text("TxtValor").setValue(total);
      text("TxtCodIva").setText(codiva);
      text("TxtPorIva").setValue(poriva.abs().truncate(2));
      text("txtIncIva").setText(std::to_string(inciva % 10));
      text("TxtConc").setText(common::primeros(comenta, 100));
    } catch (const data::DbError& e) {
      // A failure of kind "1" shows the component's whole error record.
      common::reportDbErrorWithRecord({}, paso, e);
      return false;
    }
    sobremedidas_ = otrosPed_ = false;
    validado_ = common::cortar(text("TxtCod").text(), 20);  // the quotation's product
    TOTALIZAR_PRODUCTO();
    if (ADICIONAR_REGISTRO())
      fuentes_[grid("TABMOV").value(grid("TABMOV").rows() - 1, 8).toInt64()] = fuente;
  }
  return true;
}

// The quotation lines the legalisation dialog picks (it writes the work file
// whole when it accepts; its answer blanked first, so a cancelled dialog
// brings nothing); each line re-read and entered as a typed one, and
// remembered with what it takes of the quotation.
void FRMPEDIDO2::LEGALIZAR() {
  auto& lg = lkLegaliza().datos;
  const int ano = static_cast<int>(text("TXTANO").value().abs().toInt64() % 10000);
  {
    // The dialog's answer blanked, so a dialog closed without a pick is told apart.
    std::string t = lg.str();
    t.replace(8, 76, std::string(76, ' '));
    t.replace(0, 3, "100");
    char a[8];
    std::snprintf(a, sizeof a, "%04d", ano);
    t.replace(4, 4, a);
    lg = t;
  }
  if (archivo_.empty()) {
    records::Text<256> nombre;
    TRAETEMP(records::Text<1>("T"), nombre);
    archivo_ = nombre.trimmed();
  }
  {
    std::string t = lg.str();
    std::string ruta = archivo_.substr(0, 256);
    ruta.resize(256, ' ');
    t.replace(84, 256, ruta);
    lg = t;
  }
  if (!common::callForm(*this, "FRMLEGALIZA")) return;
  const std::string t = lg.str();
  const auto numero = [&](std::size_t desde, std::size_t n) {
    return Decimal::parse(t.substr(desde, n)).value_or(Decimal(0)).abs().toInt64();
  };
  const auto cabFuente = static_cast<std::uint32_t>(numero(73, 11));
  if (cabFuente == 0) return;  // nothing accepted
  text("TxtIDProvee").setValue(numero(33, 14));
  text("txtSuc").setText(common::cortar(t.substr(47, 5), 5));
  text("txtVen").setValue(numero(59, 14));
  os::KeyedFile archivo(archivo_, kArchivoLineaPrevia);
  if (!archivo.open(os::OpenMode::Input).ok()) return;
  std::vector<grabar::Fuente> porCargar;
  std::string bytes;
  while (archivo.readNext(bytes) == "00") {
    REG_LINEA_PREVIA_T r;
    os::decodeRecord(bytes, r);
    porCargar.push_back(grabar::Fuente{ano, cabFuente, static_cast<std::uint32_t>(r.detId.value()),
                                       r.cantidad.value().truncate(3)});
  }
  archivo.close();
  if (!cargarLineasCotizacion(porCargar)) return;
  try {
    data::Recordset q(
        conexion_,
        data::substituteYear("SELECT quov_eps, quov_clinica, quov_doctor, quov_paciente, "
                             "quov_historia, DATE_FORMAT(quov_fec_cirugia, '%Y%m%d') AS f FROM "
                             "movinv_quorvantis_YYYY WHERE cab_id = ? AND cab_ano = ?",
                             ano),
        {cabFuente, ano});
    if (q.eof()) return;
    char ids[80];
    std::snprintf(ids, sizeof ids, "%016lld%016lld%016lld%016lld",
                  static_cast<long long>(q["quov_eps"].int64()),
                  static_cast<long long>(q["quov_clinica"].int64()),
                  static_cast<long long>(q["quov_doctor"].int64()),
                  static_cast<long long>(q["quov_paciente"].int64()));
    // Set by the record's character positions: a name with accents in the
    // record takes more bytes than characters.
    auto& d = lkQuorvantis().datos;
    d.setSub(1, 64, ids);
    d.setSub(165, 30, q["quov_historia"].str());
    d.setSub(195, 8, q["f"].isNull() ? std::string("00000000") : q["f"].str());
  } catch (const data::DbError& e) {
    // A year without its patient table: nothing is told, the lines stay.
    common::reportDbError(kInformePedidos, "eps_nit", e);
  }
}

}  // namespace teskal::sales
