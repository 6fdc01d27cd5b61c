// Opening the purchase capture, its header checks, the line totals, adding
// and removing lines, and the accounting rows and totals rebuilt from them.
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "common/comprobante/comprobante_contable.h"
#include "common/documento/cabecera_captura.h"
#include "common/documento/vencimiento_cuota.h"
#include "common/forms/db_error_message.h"
#include "common/forms/open_form.h"
#include "common/records/capture_records.h"
#include "common/records/lookup_records.h"
#include "common/session/abrir_conexion.h"
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "common/validacion/val_organizacion.h"
#include "common/validacion/valart.h"
#include "common/validacion/valbarra.h"
#include "common/validacion/validacion.h"
#include "common/validacion/valtercree.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/unit_of_work.h"
#include "platform/forms/backend.h"
#include "platform/forms/controls.h"
#include "platform/forms/grid.h"
#include "stock/captura_inventario.h"
#include "stock/compras/frmcompra.h"

namespace teskal::stock {

using namespace forms;

namespace {

constexpr const char* kTituloCampo = "Teskal - Valida Campo Registro";

// A product of up to seven decimals (quantity by unit cost) cut, not
// rounded, at `decimales` (1..6): ten times it is exact at six, and cut one
// place earlier it keeps the digits the product has there.
Decimal cortar(const Decimal& a, const Decimal& b, int decimales) {
  return a.mul(Decimal(10), Decimal::kScale)
      .mul(b, Decimal::kScale)
      .truncate(decimales - 1)
      .div(Decimal(10), Decimal::kScale);
}

}  // namespace

void FRMCOMPRA::abrir() {
  if (!common::abrirConexion(*this, conexion_)) return;
  DATEMP(conexionAdo().texto, linkageEmpresa().codigo, empresa_);
  keepAlive_.start(2000);

  LINKAGE_FRMMOVCAP_T& l = linkageFrmmovcap();
  // A whole month's day 00 stays the document date until the day box is left.
  fecha_ = fechaDelEscritorio(*this, true);
  CARGAR_CBOCOM();
  CARGAR_PUC();
  grid("TABMOV").setRows(1);
  grid("VsFlexContab").setRows(1);
  cambio_ = l.modo.str() != "N";
  if (cambio_) return;

  const long long pendientes = capturasPendientes();
  if (pendientes > 0) {
    std::string cuenta = std::to_string(pendientes);
    cuenta.insert(0, cuenta.size() < 14 ? 14 - cuenta.size() : 0, '0');
    if (msgBox("Hay " + cuenta + " comprobantes por recuperar. Desea hacerlo en este momento ? ",
               "Teskal - Valida Temporales de Intercambio",
               mb::kYesNo + mb::kQuestion) == mb::kYes) {
      lkSalidaTempabiertoInv().origen = "cpr";
      lkSalidaTempabiertoInv().id = 0;
      common::callForm(*this, "FRMVERTMP");
      // The chooser closed without a choice leaves id 0: nothing is loaded.
      CARGAR_TEMPORALES();
      return;
    }
  }
  l.id = 0;
  combo("CboCom").setFocus();
}

// The purchase types of the company; an ordinary user only those granted.
void FRMCOMPRA::CARGAR_CBOCOM() {
  ComboBox& cbo = combo("CboCom");
  cbo.clear();
  try {
    data::Recordset rs;
    common::cabecera::leerTipos(
        rs, conexion_, "com_cod, com_nom, com_controla, com_suc, com_cen, com_proy, com_inv_flete",
        "com_inv = 1 AND com_inv_compra = 1");
    // The entry carries the type's flags, read back by position when chosen:
    // code, " | ", name (60), numbering flag at 70, the branch, cost-centre,
    // project and freight flags at 72-75, each its last digit.
    const auto digito = [&](const char* columna) {
      const std::int64_t v = rs[columna].decimal().abs().truncate(0).toInt64();
      return std::string(1, static_cast<char>('0' + v % 10));
    };
    for (; !rs.eof(); rs.moveNext())
      cbo.addItem(records::Text<5>(rs["com_cod"].str()).str() + " | " +
                  records::Text<60>(rs["com_nom"].str()).str() + " " + digito("com_controla") +
                  " " + digito("com_suc") + digito("com_cen") + digito("com_proy") +
                  digito("com_inv_flete"));
  } catch (const data::DbError& e) {
    cbo.clear();  // rights fail closed
    common::reportDbError("Carga Comprobantes", e);
  }
}

long long FRMCOMPRA::capturasPendientes() {
  try {
    data::Recordset rs(conexion_, "CALL sp_consulta_tmpabierto(?, ?, 'cpr', 'A', 0)",
                       {linkageEmpresa().codigo.value(), linkageUsuario().usuario.trimmed()});
    if (rs.eof()) return 0;
    // The count is read under the hourglass.
    BusyPointer ocupado;
    return rs["registros"].decimal().toInt64();
  } catch (const data::DbError& e) {
    common::reportDbError("Consulta Temporales", e);
    return 0;
  }
}

void FRMCOMPRA::enfocado(const char* campo) {
  label("LblRow").setCaption("");
  campo_ = campo;
}

void FRMCOMPRA::LIMPIAR_CAPTION_ROW() {
  label("LblRow").setCaption("");
  label("LblRowEdit").setCaption("");
}

void FRMCOMPRA::tipoElegido() {
  const records::Text<75> item(combo("CboCom").text());
  tipo_ = records::Text<5>(item.sub(1, 5)).trimmed();
  common::cabecera::numeracion(*this, item[69] != U'0');
  // An enabled box is drawn opaque, a disabled one transparent.
  const std::pair<const char*, std::size_t> organizacion[] = {
      {"txtSuc", 71}, {"txtCen", 72}, {"TxtProy", 73}};
  for (const auto& [caja, posicion] : organizacion) {
    const bool usada = item[posicion] == U'1';
    text(caja).setEnabled(usada);
    text(caja).setTransparent(!usada);
  }
  check("ChkFlete").setValue(item[74] == U'1' ? 1 : 0);
}

void FRMCOMPRA::validarDia() {
  if (fechaDigitada(*this, fecha_)) guardarCabecera();
}

void FRMCOMPRA::VALIDA_TERCERO() {
  if (campo_ != "TER") return;
  records::Digits<18> nit;
  nit = text("TxtIDProvee").value().abs().truncate(0);
  // A blank or zero supplier is no supplier yet: nothing to check or show.
  if (nit.value() == 0) return;
  TERCERO_VAL_T t;
  records::Text<1> valido("S");
  common::Mensaje mensaje;
  // The routine takes the year of the voucher date the date boxes accepted.
  records::Digits<4> ano;
  ano = std::stoll(fecha_.substr(0, 4));
  VALTERCREE(records::Text<3>("MOV"), conexionAdo().texto, linkageEmpresa().codigo, nit, ano, t,
             valido, mensaje);
  if (valido.str() != "S") {
    msgBox(mensaje.trimmed(), kTituloCampo, mb::kCritical);
    text("TxtIDProvee").setFocus();
    return;
  }
  label("LblNomProvee").setCaption(t.TER_NOMBRE.trimmed());
  const bool otro = nitValidado_ != static_cast<std::uint64_t>(nit.value());
  nitValidado_ = static_cast<std::uint64_t>(nit.value());
  proveedor_.responsableIva = t.TER_RESPONSABLE_IVA.value() == 1;
  proveedor_.terRegimen = t.TER_REGIMEN.trimmed();
  proveedor_.regimen = proveedor_.responsableIva ? proveedor_.terRegimen : "S";
  proveedor_.autoretenedor = t.TER_AUTORETENEDOR.value() == 1;
  proveedor_.responsableIca = t.TER_RESPONSABLE_ICA.value() == 1;
  proveedor_.exentoIva = t.TER_EXENTO_IVA.value() == 1;
  proveedor_.granContribuyente = t.TER_GRANCONTRIBUYENTE.value() == 1;
  TERCERO_CREE_T cree;
  cree.assign(t.str());
  proveedor_.cuentaCree = cree.puc_cod.trimmed();
  proveedor_.porCree = common::impliedValue(cree.puc_por, 3);
  label("LBL-TIPOCLI").setCaption(proveedor_.regimen);
  guardarCabecera();
  // Another supplier: the lines' entries are made again under it, their VAT
  // accounts too, as those of the former supplier's regime would be posted.
  if (otro) {
    for (int r = 1; r < grid("TABMOV").rows(); ++r) {
      const Producto& p = producto(grid("TABMOV").textMatrix(r, 1));
      grid("TABMOV").setTextMatrix(r, 15, proveedor_.regimen == "C" ? p.pucDes : p.pucDesRs);
    }
    reconstruirTabla();
  }
  TOTALIZAR_COMPROBANTE();
}

// The product typed, or for a Quorvantis company a scanned label beginning
// with the degree sign, whose product code, lot and expiry date it carries.
void FRMCOMPRA::VALIDA_ARTICULO() {
  if (campo_ != "ART") return;
  // Leaving the box after a scan checks the code the scan put there: its
  // lot stays the line's. Only a scan in this check sets the quantity to 1
  // and moves the focus to the cost.
  loteBarras_ = loteBarras_ && records::Text<20>(text("TxtCod").text()).trimmed() == codigoArt_;
  bool escaneado = false;
  if (leerEtiquetaQuorvantis(text("TxtCod").text())) {
    text("TxtCod").setText(linkageBarras().codigo.str());
    loteBarras_ = true;
    escaneado = true;
  }
  records::Text<20> codigo;
  ARTICULO_VAL_T a;
  const bool existe = common::cabecera::validarProducto(*this, conexion_, codigo, a);
  // The code checked stays for the price list, accepted or not.
  codigoRevisado_ = codigo.trimmed();
  if (!existe) return;
  productoEnCajas(*this, a, codigo.trimmed(), codigoArt_);
  // Every accepted check presets the master's cost, on a line loaded for
  // change too.
  text("TxtCosUni").setValue(common::impliedValue(a.art_costo, 2));
  label("LblUniArt").setCaption(a.art_presentacion.trimmed());
  text("TxtCodIva").setText(a.art_iva.trimmed());
  text("TxtPorIva").setValue(common::impliedValue(a.por, 2));
  const bool extranjera = text("txtTasa").value().truncate(2) > Decimal(1);
  text("TxtCostoEx").setVisible(extranjera);
  label("LblCostoEx").setVisible(extranjera);
  text("TxtCosUni").setEnabled(!extranjera);
  const bool inventario = text("TxtTipo").text() != "0";
  if (!inventario) text("TxtBod").setText("");
  text("TxtBod").setEnabled(inventario);
  text("TxtBod").setTransparent(!inventario);
  if (escaneado) {
    text("TxtCantidad").setValue(1);
    text(extranjera ? "TxtCostoEx" : "TxtCosUni").setFocus();
  }
}

void FRMCOMPRA::VALIDA_BODEGA() {
  if (campo_ != "BOD") return;
  BODEGA_VAL_T b;
  records::Digits<4> bodega;
  if (!common::cabecera::validarBodega(*this, conexion_, "TxtBod", b, bodega)) return;
  label("LblNomBod").setCaption(b.nombre.trimmed());
}

// From the date boxes as they stand, whichever was left last.
void FRMCOMPRA::calcularVencimiento() {
  const auto entero = [this](const char* caja, long long modulo) {
    return text(caja).value().abs().truncate(0).toInt64() % modulo;
  };
  records::Digits<8> vence;
  records::Digits<8> fecha;
  fecha = Decimal(std::stoll(fechaDeCajas()));
  const records::Text<4> dias(std::to_string(entero("TXTFACPRDIASVEN", 10000)));
  const auto error = CALCVEN(conexionAdo().texto, fecha, dias, vence);
  if (error) return common::reportDbError("Calcula Vencimiento", *error);
  const auto v = static_cast<int>(vence.value());
  const forms::Date dia{v / 10000, v / 100 % 100, v % 100};
  if (dia.valid()) datePicker("TXTVENFACPR").setDate(dia);
}

void FRMCOMPRA::descuentoPorcentaje() {
  porDesc_ = text("TxtPorDesc").value().abs().truncate(3);
  const Decimal valor = text("TxtValor").value().abs().truncate(2);
  // Shown in whole pesos; the line's own value is worked out when it is added.
  text("TxtValDesc").setValue(valor.mul(porDesc_, 6).div(Decimal(100), 2).truncate(0));
}

void FRMCOMPRA::descuentoValor() {
  const Decimal valor = text("TxtValor").value().abs().truncate(2);
  const Decimal desc = text("TxtValDesc").value().abs().truncate(2);
  porDesc_ = valor.isZero() ? text("TxtPorDesc").value().abs().truncate(3)
                            : desc.mul(Decimal(100), 6).div(valor, 3);
  text("TxtPorDesc").setValue(porDesc_);
}

void FRMCOMPRA::teclaFinal(EventArgs& e) {
  if (e.keyCode != 35) return;
  if (pictureButton("CMDADD").enabled())
    ADICIONAR_REGISTRO();
  else if (pictureButton("CMDMOD").enabled())
    MODIFICAR_REGISTRO();
}

// Whole pesos: the line value and its discount, this one rounded to cents
// first and then to units.
void FRMCOMPRA::TOTALIZAR_PRODUCTO() {
  const Decimal cantidad = text("TxtCantidad").value().abs().truncate(3);
  if (text("TxtCostoEx").visible()) {
    const Decimal tasa = text("txtTasa").value().abs().truncate(2);
    const Decimal costo = cortar(text("TxtCostoEx").value().abs(), tasa, 6);
    text("TxtCosUni").setValue(costo.truncate(4));
  }
  const Decimal unitario = text("TxtCosUni").value().abs().truncate(4);
  const Decimal valor = (cortar(cantidad, unitario, 6) + Decimal::fromString("0.5")).truncate(0);
  text("TxtValor").setValue(valor);
  const Decimal desc = valor.mul(porDesc_, 6).div(Decimal(100), 2);
  text("TxtValDesc").setValue((desc + Decimal::fromString("0.5")).truncate(0));
}

std::string FRMCOMPRA::fechaDeCajas() {
  const auto ultimos = [this](const char* caja, long long modulo) {
    return static_cast<long long>(text(caja).value().abs().truncate(0).toInt64() % modulo);
  };
  char fecha[32];
  std::snprintf(fecha, sizeof fecha, "%04lld%02lld%02lld", ultimos("TXTANO", 10000),
                ultimos("TXTMES", 100), ultimos("TXTDIA", 100));
  return fecha;
}

std::int64_t FRMCOMPRA::crearCabecera(const std::string& fecha) {
  conexion_.execute(
      "INSERT INTO tmp_cabeza (tmp_empresa, tmp_modulo, tmp_usuario, tmp_comp, tmp_fecha) "
      "VALUES (?, 'cpr', ?, ?, ?)",
      {linkageEmpresa().codigo.value(), linkageUsuario().usuario.trimmed(), tipo_,
       fechaIso(fecha)});
  return static_cast<std::int64_t>(conexion_.lastIdentity());
}

// The header fields the save reads from the work header, as typed, once the
// capture has one: a purchase is never posted under values the user changed
// after its first line. The date is the boxes' as they stand, as the first
// line's data check read it.
void FRMCOMPRA::guardarCabecera() {
  const std::int64_t id = capturaId();
  if (id == 0 || recuperando_ || !conexion_.isOpen()) return;
  try {
    escribirCabecera(id);
  } catch (const data::DbError& e) {
    common::reportDbError("Graba Cabecera", e);
  }
}

void FRMCOMPRA::escribirCabecera(std::int64_t id) {
  // The supplier as the line's data check reads it: without sign or fraction.
  records::Digits<18> nit;
  nit = text("TxtIDProvee").value().abs().truncate(0);
  conexion_.execute(
      "UPDATE tmp_cabeza SET tmp_numero = ?, tmp_fecha = ?, tmp_nit = ?, tmp_conc = ?, "
      "tmp_suc = ?, tmp_cen = ?, tmp_proy = ?, tmp_tasa = ? WHERE tmp_id = ?",
      {records::Text<18>(text("TxtNum").text()).trimmed(), fechaIso(fechaDeCajas()),
       static_cast<std::int64_t>(nit.value()),
       records::Text<8192>(text("TxtConcepto").text()).trimmed(),
       records::Text<5>(text("txtSuc").text()).trimmed(),
       records::Text<5>(text("txtCen").text()).trimmed(),
       records::Text<5>(text("TxtProy").text()).trimmed(),
       text("txtTasa").value().abs().truncate(2).toString(), id});
}

// The detail boxes read into the line fields, each item checked in the order
// of the procedure; the first missing one stops it with the focus on its box.
// A blank voucher number is told but does not stop the line.
bool FRMCOMPRA::DATOS_LINEA(bool cambio, Linea& l) {
  const std::string titulo = cambio ? kTituloCambio : kTituloAdicion;
  constexpr const char* kFaltan = "Faltan datos para completar la operación";
  auto falta = [&](const char* caja) {
    msgBox(kFaltan, titulo, mb::kCritical);
    text(caja).setFocus();
    return false;
  };
  auto texto = [&](const char* caja, std::size_t ancho) {
    return records::Text<500>(text(caja).text()).str().substr(0, ancho);
  };
  auto blanco = [](const std::string& t) { return t.find_first_not_of(' ') == std::string::npos; };
  if (text("TxtNum").enabled() && blanco(records::Text<500>(text("TxtNum").text()).str())) {
    msgBox(kFaltan, titulo, mb::kCritical);
    text("TxtNum").setFocus();
  }
  if (!cambio) l.fecha = fechaDeCajas();
  if (text("TxtIDProvee").value().abs().truncate(0).isZero()) return falta("TxtIDProvee");
  auto organizacion = [&]() {
    for (const char* caja : {"txtSuc", "txtCen", "TxtProy"})
      if (blanco(texto(caja, 5)) && text(caja).enabled()) return falta(caja);
    return true;
  };
  if (!cambio && !organizacion()) return false;
  l.codigo = records::Text<20>(texto("TxtCod", 20)).trimmed();
  if (l.codigo.empty()) return falta("TxtCod");
  clasesDeCajas(*this, l.tipo, l.serie, l.lote);
  if (!cambio) {
    l.costoEx = text("TxtCostoEx").value().abs().truncate(2);
    if (text("TxtCostoEx").visible() && l.costoEx.isZero()) return falta("TxtCostoEx");
  }
  l.cantidad = text("TxtCantidad").value().abs().truncate(3);
  if (l.cantidad.isZero()) return falta("TxtCantidad");
  l.codIva = records::Text<2>(text("TxtCodIva").text()).trimmed();
  l.porIva = text("TxtPorIva").value().abs().truncate(2);
  porDesc_ = text("TxtPorDesc").value().abs().truncate(3);
  l.bodega = static_cast<int>(text("TxtBod").value().abs().truncate(0).toInt64() % 10000);
  if (l.bodega == 0 && text("TxtBod").enabled()) return falta("TxtBod");
  if (cambio && !organizacion()) return false;
  l.comenta = texto("TxtConc", 500);
  while (!l.comenta.empty() && l.comenta.back() == ' ') l.comenta.pop_back();
  // A code typed but never accepted by the product check has no flags of its own.
  if (l.codigo != codigoArt_) {
    msgBox("Debe digitar un producto válido", kTituloCampo, mb::kCritical);
    text("TxtCod").setFocus();
    return false;
  }
  return true;
}

// The line's values as the line-value step leaves them in the boxes.
void FRMCOMPRA::valoresLinea(Linea& l) {
  TOTALIZAR_PRODUCTO();
  l.unitario = text("TxtCosUni").value().abs().truncate(4);
  l.valor = text("TxtValor").value();
  l.valDesc = text("TxtValDesc").value().abs().truncate(2);
  l.costoEx =
      text("TxtCostoEx").visible() ? text("TxtCostoEx").value().abs().truncate(2) : Decimal(0);
  const Producto& p = producto(l.codigo);
  l.ctaIva = proveedor_.regimen == "C" ? p.pucDes : p.pucDesRs;
}

std::vector<data::Value> FRMCOMPRA::valoresFila(const Linea& l) const {
  return {l.codigo,
          l.bodega,
          l.cantidad.toString(),
          l.unitario.toString(),
          l.valor.toString(),
          porDesc_.toString(),
          l.valDesc.toString(),
          l.codIva,
          l.porIva.toString(),
          l.comenta,
          l.tipo,
          l.serie,
          l.lote,
          l.costoEx.toString()};
}

// The line's serial and lot rows replaced by its picks, which then go: the
// stand-in dialogs leave them in tmp_sel_*, the receipt captures in
// tmp_captura_*, each under the name the line gave it.
void FRMCOMPRA::copiarSeleccion(std::int64_t tmpId, std::int64_t idDet) {
  // The serials and the lots go the same way, each through its own tables.
  const auto copiar = [&](const std::string& clave, const std::string& clase,
                          const std::string& columnas, const char* alias) {
    if (clave.empty()) return;
    const std::string detalle = "tmp_detalle_" + clase, sel = "tmp_sel_" + clase,
                      captura = "tmp_captura_" + clase;
    conexion_.execute("DELETE FROM " + detalle + " WHERE tmp_id = ? AND tmp_id_det = ?",
                      {tmpId, idDet});
    conexion_.execute("INSERT INTO " + detalle + " (tmp_id, tmp_id_det, " + columnas +
                          ") SELECT ?, ?, " + columnas + " FROM (SELECT tmp_id, " + columnas +
                          " FROM " + sel + " WHERE tmp_sel = ? UNION ALL SELECT tmp_id, " +
                          columnas + " FROM " + captura + " WHERE tmp_tabla = ?) " + alias +
                          " ORDER BY tmp_id",
                      {tmpId, idDet, clave, clave});
    conexion_.execute("DELETE FROM " + sel + " WHERE tmp_sel = ?", {clave});
    conexion_.execute("DELETE FROM " + captura + " WHERE tmp_tabla = ?", {clave});
  };
  copiar(tablaSer_, "ser",
         "tmp_serie, tmp_marca, tmp_motor, tmp_chasis, tmp_color, tmp_anof, tmp_anom", "s");
  copiar(tablaLot_, "lot", "tmp_lote, tmp_fecprod, tmp_fecven, tmp_cantidad", "l");
}

void FRMCOMPRA::ponerFila(int fila, const Linea& l, std::int64_t idDet, bool cambio) {
  Grid& g = grid("TABMOV");
  const std::string celdas[] = {std::to_string(fila),     l.codigo,
                                std::to_string(l.tipo),   std::to_string(l.serie),
                                std::to_string(l.lote),   l.cantidad.toString(),
                                l.unitario.toString(),    l.codIva,
                                l.porIva.toString(),      l.valor.toString(),
                                porDesc_.toString(),      l.valDesc.toString(),
                                std::to_string(l.bodega), l.comenta,
                                std::to_string(idDet),    l.ctaIva,
                                l.costoEx.toString()};
  // A changed line keeps its row's "Fila", the number it was shown under.
  for (int c = cambio ? 1 : 0; c < 17; ++c) g.setTextMatrix(fila, c, celdas[c]);
}

// ADICIONAR-A-TABCTB's warnings: the line is in, the totals are short. Told
// when the line opens the row without an account and brings it an amount.
void FRMCOMPRA::avisosCuentas(const Linea& l) {
  const Producto& p = producto(l.codigo);
  constexpr const char* kTitulo = "Teskal - Valida cuentas contables del producto";
  if (p.cuentas.compra.empty() && !sinCuentaCompra_) {
    sinCuentaCompra_ = true;
    if (l.valor > Decimal(0))
      msgBox(
          "Este producto no tiene cuenta de Compras. Esto afecta los cálculos finales del "
          "documento",
          kTitulo, mb::kInformation);
  }
  if (p.cuentas.descuento.empty() && !sinCuentaDescuento_) {
    sinCuentaDescuento_ = true;
    if (l.valDesc > Decimal(0))
      msgBox(
          "Este producto no tiene cuenta de Descuento en Compras. Esto afecta los cálculos "
          "finales del documento",
          kTitulo, mb::kInformation);
  }
}

// A new line: checked, its serials and lots picked, then written in one unit
// of work (the capture's header on its first line, the line, its serial and
// lot rows); the grid and the preview take it only once that has committed.
void FRMCOMPRA::ADICIONAR_REGISTRO() {
  Linea l;
  if (!DATOS_LINEA(false, l)) return;
  // The line last shown (blank: 0): its picks are what the dialogs show
  // first, and it is the new line's tmp_id_ldet.
  const std::int64_t mostrada = numeroEntero(label("LblIdDet").caption());
  if (!SERIES_LOTES(false, l, mostrada)) return;
  valoresLinea(l);
  const std::int64_t previo = capturaId();
  std::int64_t tmpId = previo;
  std::int64_t idDet = 0;
  const std::vector<data::Value> fila = valoresFila(l);
  try {
    data::runUnitOfWork(conexion_, [&](data::Transaction&) {
      tmpId = previo;
      if (tmpId == 0) {
        tmpId = crearCabecera(l.fecha);
        escribirCabecera(tmpId);
      }
      std::vector<data::Value> v{tmpId, mostrada};
      v.insert(v.end(), fila.begin(), fila.end());
      conexion_.execute(
          "INSERT INTO tmp_detalle_inv (tmp_id, tmp_id_ldet, tmp_cod, tmp_bod, tmp_cantidad, "
          "tmp_cosuni, tmp_total, tmp_pordesc, tmp_valdesc, tmp_codiva, tmp_poriva, tmp_comenta, "
          "tmp_inv, tmp_ser, tmp_lot, tmp_costoex) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
          "?, ?, ?, ?)",
          v);
      idDet = static_cast<std::int64_t>(conexion_.lastIdentity());
      copiarSeleccion(tmpId, idDet);
    });
  } catch (const data::DbError& e) {
    bloqueoDetalle_ = false;
    descartarSeleccion();
    common::reportDbError("Adiciona Registro", e);
    return;
  }
  tablaSer_.clear();
  tablaLot_.clear();
  proyectoAnterior_ = records::Text<5>(text("TxtProy").text()).trimmed();
  fijarCabecera(*this, previo, tmpId);
  Grid& g = grid("TABMOV");
  const int nueva = g.rows();
  g.setRows(nueva + 1);
  ponerFila(nueva, l, idDet, false);
  g.setRow(nueva);
  avisosCuentas(l);
  aportarFila(nueva);
  TOTALIZAR_COMPROBANTE();
  limpiarLinea();
  text("TxtCod").setFocus();
  bloqueoDetalle_ = false;
}

void FRMCOMPRA::limpiarLinea(bool costoExtranjero) {
  for (const char* n :
       {"TxtCod", "TxtTipo", "TxtSerie", "TxtLote", "TxtCantidad", "TxtCosUni", "TxtCodIva",
        "TxtPorIva", "TxtConc", "TxtValor", "TxtPorDesc", "TxtValDesc"})
    text(n).setText("");
  if (costoExtranjero) text("TxtCostoEx").setText("");
  label("LblNomArt").setCaption("");
  porDesc_ = Decimal(0);
  codigoArt_.clear();
  loteBarras_ = false;
}

// The grid's current line goes, with its lots and serials (their work rows
// follow the line's).
void FRMCOMPRA::ELIMINAR_REGISTRO_TABMOV() {
  Grid& g = grid("TABMOV");
  const int fila = g.row();
  constexpr const char* kTitulo = "Teskal - Valida Retiro de Productos";
  const long long id = fila >= 1 && fila < g.rows() ? g.value(fila, 14).toInt64() : 0;
  label("LblIdDet").setCaption(std::to_string(id));
  if (id == 0) {
    msgBox("Debe seleccionar una fila para eliminar", kTitulo, mb::kYesNo + mb::kCritical);
    return;
  }
  if (msgBox("Está seguro de eliminar el registro ?", kTitulo, mb::kYesNo + mb::kQuestion) ==
      mb::kNo)
    return;
  try {
    conexion_.execute("DELETE FROM tmp_detalle_inv WHERE tmp_id = ? AND tmp_id_det = ?",
                      {capturaId(), std::stoll(g.textMatrix(fila, 14))});
  } catch (const data::DbError& e) {
    common::reportDbError("Retira Registro", e);
    return;
  }
  retirarAporte(id);
  // The rows left keep the numbers they show.
  g.removeRow(fila);
  TOTALIZAR_COMPROBANTE();
}

// Asked of the masters at every call: a product's accounts changed while the
// purchase is captured reach the lines entered after the change.
FRMCOMPRA::Producto FRMCOMPRA::producto(const std::string& codigo) {
  Producto p;
  records::Text<20> cod(codigo);
  records::Text<500> r;
  records::Text<1> valido("S");
  common::Mensaje mensaje;
  VALART(records::Text<3>("INV"), conexion_, linkageEmpresa().codigo, cod, r, valido, mensaje);
  if (valido.str() == "S") {
    ARTICULO_VAL_T a;
    a.assign(r.str());
    p.porRs = common::impliedValue(a.puc_por_rs, 3);
    p.pucDes = a.puc_des.trimmed();
    p.pucDesRs = a.puc_des_rs.trimmed();
  }
  records::Text<500> rc;
  records::Text<1> validoPuc("S");
  VALART(records::Text<3>("PUC"), conexion_, linkageEmpresa().codigo, cod, rc, validoPuc, mensaje);
  if (validoPuc.str() == "S") {
    CUENTAS_ART_T c;
    c.assign(rc.str());
    p.cuentas.compra = c.puc_compra.trimmed();
    p.cuentas.descuento = c.puc_cdes.trimmed();
    p.cuentas.retRenta = c.puc_ret_renta.trimmed();
    p.cuentas.porRenta = common::impliedValue(c.puc_por_rrta, 2);
    p.cuentas.retIva = c.puc_ret_iva.trimmed();
    p.cuentas.porRetIva = common::impliedValue(c.puc_por_riva, 2);
    p.cuentas.retIca = c.puc_ret_ica.trimmed();
    p.cuentas.porIca = common::impliedValue(c.puc_por_rica, 4);
    p.cuentas.topeProducto = common::impliedValue(c.puc_tope_rrta, 2);
  }
  return p;
}

LineaCompra FRMCOMPRA::lineaDeFila(int fila) {
  const Grid& g = grid("TABMOV");
  const Producto& p = producto(g.textMatrix(fila, 1));
  LineaCompra l;
  l.cuentas = p.cuentas;
  // A resumed line holds its account blank-padded.
  l.ctaIva = common::sinBlancosFinales(g.textMatrix(fila, 15));
  l.porIva = g.value(fila, 8).abs().truncate(2);
  l.porRs = p.porRs;
  l.total = g.value(fila, 9).truncate(4);
  l.descuento = g.value(fila, 11).abs().truncate(2);
  l.topeRetencion = p.cuentas.topeProducto;
  return l;
}

void FRMCOMPRA::aportarFila(int fila) {
  const std::int64_t idDet = grid("TABMOV").value(fila, 14).abs().truncate(0).toInt64();
  try {
    Aporte a{lineaDeFila(fila), proveedor_};
    adicionarATabctb(tabla_, a.linea, a.proveedor);
    aportes_[idDet] = std::move(a);
  } catch (const data::DbError& e) {
    common::reportDbError("Totaliza Comprobante", e);
  }
}

std::optional<FRMCOMPRA::Aporte> FRMCOMPRA::retirarAporte(std::int64_t idDet) {
  const auto it = aportes_.find(idDet);
  if (it == aportes_.end()) return std::nullopt;
  retirarDeTabctb(tabla_, it->second.linea, it->second.proveedor);
  Aporte a = std::move(it->second);
  aportes_.erase(it);
  return a;
}

void FRMCOMPRA::devolverAporte(std::int64_t idDet, const std::optional<Aporte>& a) {
  if (a) {
    adicionarATabctb(tabla_, a->linea, a->proveedor);
    aportes_[idDet] = *a;
  }
  TOTALIZAR_COMPROBANTE();
}

// A row not yet holding its line (a resumed capture's first, while its
// header comes back) adds nothing.
void FRMCOMPRA::reconstruirTabla() {
  tabla_ = {};
  aportes_.clear();
  const Grid& g = grid("TABMOV");
  for (int r = 1; r < g.rows(); ++r)
    if (!g.value(r, 14).isZero()) aportarFila(r);
}

void FRMCOMPRA::TOTALIZAR_COMPROBANTE() {
  const EmpresaCompra empresa{empresa_.agente_ret.str() == "1", empresa_.granc.str() == "1"};
  liquidacion_ = totalizarCompra(tabla_, proveedor_, empresa, check("ChkFlete").value() != 0,
                                 check("ChkCalRfte").value() == 1);
  mostrarContable();
}

void FRMCOMPRA::mostrarContable() {
  Grid& v = grid("VsFlexContab");
  v.setRows(1 + static_cast<int>(liquidacion_.filas.size()));
  int r = 1;
  for (const FilaContable& f : liquidacion_.filas) {
    v.setTextMatrix(r, 0, f.cuenta);
    v.setTextMatrix(r, 1, f.tipo);
    v.setValue(r, 2, f.base);
    v.setValue(r, 3, f.tope);
    v.setValue(r, 4, f.porc);
    v.setValue(r, 5, f.valor);
    ++r;
  }
  const LiquidacionCompra& l = liquidacion_;
  const std::pair<const char*, Decimal> totales[] = {
      {"TXTSUBTOT", l.subtotal}, {"TXTTOTDESC", l.descuento}, {"TXTTOTIVA", l.iva},
      {"TxtRf", l.retRenta},     {"TxtRCREE", l.retCree},     {"TxtRfv", l.retIva},
      {"TxtRfC", l.retIca},      {"TxtTOTAL", l.total.abs()}};
  for (const auto& [campo, valor] : totales) text(campo).setValue(valor);
}

}  // namespace teskal::stock
