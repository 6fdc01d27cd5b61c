/*
 * Gives the sales captures their common controls, checks, price policies and grid columns. The
 * form itself holds the state: TxtTmpId carries the capture's id, and a disabled CboCom means that
 * the voucher type is settled. The grid functions share fixed column numbers, so the column
 * tables, the row writers, the edit rules and guardarFilaViajes must change together. List entries
 * are likewise read back by position: cargarPoliticas writes the percentages where aplicarPolitica
 * looks for them. Most checks tell the user of a refusal themselves and return false.
 */
#include "sales/documento/captura_ventas.h"

#include <cstdio>
#include <vector>

#include "common/comprobante/comprobante_capturado.h"
#include "common/forms/db_error_message.h"
#include "common/forms/open_form.h"
#include "common/forms/pictures.h"
#include "common/records/lookup_records.h"
#include "common/session/session_records.h"
#include "common/text/list_items.h"
#include "common/text/text_routines.h"
#include "common/validacion/validacion.h"
#include "common/validacion/valter.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/forms/backend.h"
#include "platform/forms/controls.h"
#include "platform/forms/grid.h"
#include "sales/documento/precio_linea.h"

namespace teskal::sales::captura {

using namespace forms;

void cajasTotales(Form& f, std::span<const common::cabecera::Caja> lista) {
  common::cabecera::cajas(f, lista);
  for (const common::cabecera::Caja& c : lista) {
    // Boxes without a mask keep the place and state that cajas gave them. For the others the label
    // goes to the left of the box: with the box at 200 it runs from 88 to 196, a gap of 4.
    if (!*c.mascara) continue;
    f.text(c.nombre).setEnabled(false);
    f.label(c.etiqueta).setRect({c.rect.left - 112, c.rect.top + 3, 108, 16});
  }
}

void herramientas(Form& f, std::span<const Boton> lista, int top) {
  for (const Boton& b : lista) {
    auto& boton = f.add<PictureButton>(b.nombre, {b.left, top, 42, 42});
    boton.setPictures(common::picture(b.dibujo));
    boton.setToolTip(b.pista);
  }
}

void botonesLinea(Form& f, std::span<const Boton> lista, int top) {
  for (const Boton& b : lista) {
    auto& boton = f.add<PictureButton>(b.nombre, {b.left, top, 44, 40});
    const std::string dibujo = b.dibujo;
    // The drawing's name needs a second file ending in _gris beside the plain one; it fills the
    // last of the four picture places.
    boton.setPictures(common::picture(dibujo + ".png"), {}, {},
                      common::picture(dibujo + "_gris.png"));
    boton.setToolTip(b.pista);
  }
}

// CMDADD and CMDMOD lie on the same spot, so only one of them should be visible at a time; the
// form starts with CMDADD. CMDRET stands 46 to the right, 2 past the 44 wide button.
void botonesDeLinea(Form& f, int left, int top) {
  const Boton botones[] = {
      {"CMDADD", "Adicionar Registro Detalle al Comprobante", "linea_adicionar", left},
      {"CMDMOD", "Modificar Datos del Registro Seleccionado", "linea_modificar", left},
      {"CMDRET", "Retirar Registro Seleccionado del Comprobante", "linea_retirar", left + 46}};
  botonesLinea(f, botones, top);
  f.pictureButton("CMDMOD").setVisible(false);
}

// The handlers keep their own copy of `enfocado`, since they run long after this call, but they
// hold the form by reference. Type and number are checked on leaving their boxes; year and month
// only clear the row label and do not report their focus.
void eventosComprobante(Form& f, std::function<void(const char*)> enfocado) {
  f.on("CboCom", Event::GotFocus, [enfocado] { enfocado("COM"); });
  f.on("CboCom", Event::LostFocus, [&f] { exigirComprobante(f); });
  f.on("TxtNum", Event::GotFocus, [enfocado] { enfocado("NUM"); });
  f.on("TxtNum", Event::LostFocus, [&f] { common::exigirNumero(f); });
  for (const char* n : {"TXTANO", "TXTMES"})
    f.on(n, Event::GotFocus, [&f] { f.label("LblRow").setCaption(""); });
  f.on("TXTDIA", Event::GotFocus, [enfocado] { enfocado("FEC"); });
}

// "20310302" becomes "2031/03/02". The text is expected to have eight characters; with fewer than
// six, substr throws.
std::string conBarras(const std::string& yyyymmdd) {
  return yyyymmdd.substr(0, 4) + "/" + yyyymmdd.substr(4, 2) + "/" + yyyymmdd.substr(6, 2);
}

// The literal passes through a field of the same 20 characters as the company's type, so both
// sides are padded alike before they are compared.
bool quorvantis() { return linkageEmpresa().tipo.str() == records::Text<20>("Quorvantis").str(); }

// A disabled combo counts as chosen: capturaIniciada shuts it once a line is stored, and the user
// could not answer a complaint about it any more. Otherwise the first five characters, the code,
// must not be blank.
void exigirComprobante(Form& f) {
  common::exigirComprobante(
      f, !records::Text<5>(f.combo("CboCom").text()).isBlank() || !f.combo("CboCom").enabled());
}

bool confirmarRetiro(bool elegida) {
  static constexpr const char* kTitulo = "Teskal - Valida Retiro de Productos";
  if (!elegida) {
    // The answer to this box is ignored: with no line chosen nothing is removed, even on Yes.
    msgBox("Debe seleccionar un registro para eliminar", kTitulo, mb::kCritical | mb::kYesNo);
    return false;
  }
  // Any answer but No confirms the removal.
  return msgBox("Está seguro de eliminar el registro ?", kTitulo, mb::kQuestion | mb::kYesNo) !=
         mb::kNo;
}

// Called once the first line is stored: from then on the saved rows belong to this id and type, so
// the boxes that would change them are shut.
void capturaIniciada(Form& f, std::int64_t tmpId, bool conNumero) {
  f.text("TxtTmpId").setText(std::to_string(tmpId));
  f.combo("CboCom").setEnabled(false);
  if (conNumero) f.text("TxtNum").setEnabled(false);
}

// An empty capture reads as 0, which adicionarLinea takes as not begun. The sign is dropped and
// only the last eleven digits are kept.
std::int64_t tmpId(const Form& f) {
  return f.text("TxtTmpId").value().abs().toInt64() % 100'000'000'000LL;
}

bool validarSucursal(Form& f, const char* caja, SUCURSAL_VAL_T& s) {
  return common::cabecera::validarCodigo(f, caja, "LblNomSuc", s, VALSUC);
}

bool validarZona(Form& f, const char* caja, const char* etiqueta, ZONA_VAL_T& z) {
  return common::cabecera::validarCodigo(f, caja, etiqueta, z, VALZON);
}

// The id is passed as a whole number without sign. `valido` starts as "S" and only an "N" refuses:
// the message is shown and the focus returns to the box, while the name label keeps its former
// text.
bool validarVendedor(Form& f) {
  records::Digits<18> nit;
  nit = f.text("txtVen").value().abs().truncate(0);
  VENDEDOR_VAL_T v;
  records::Text<1> valido("S");
  common::Mensaje mensaje;
  VALVEN(records::Text<3>("MOV"), conexionAdo().texto, nit, v, valido, mensaje);
  if (valido.str() == "N") {
    msgBox(mensaje.trimmed(), common::cabecera::kTituloCampo, mb::kCritical);
    f.text("txtVen").setFocus();
    return false;
  }
  f.label("LblNomVen").setCaption(v.TER_NOMBRE.trimmed());
  return true;
}

bool validarProyecto(Form& f, const char* caja) {
  PROYECTO_VAL_T p;
  return common::cabecera::validarCodigo(f, caja, "LblNomProy", p, VALPROY);
}

namespace {

// A policy percent as five digits, two of them decimals: 5.00 is "00500".
// Signed, a negative surcharge gives up its first digit to the sign: -2.50
// is "-0250", read back as it was written.
std::string cincoDigitos(const Decimal& porcentaje, bool conSigno) {
  const bool negativo = conSigno && porcentaje.isNegative();
  const long long centesimas =
      porcentaje.abs().mul(Decimal(100), 0).toInt64() % (negativo ? 10000 : 100000);
  char t[8];
  std::snprintf(t, sizeof t, negativo ? "-%04lld" : "%05lld", centesimas);
  return t;
}

// A price in cents raised by a percent `a` and a 30-day percent `b` (both in
// hundredths) over `d` days, worked in ten-thousandths and cut to cents.
long long conPolitica(long long p, long long a, long long b, long long d) {
  // Example: 1000.00 is p = 100000; with a = 500 (5%), b = 300 (3% per 30 days) and d = 30, x1 is
  // 500000, x2 is 10000 and s is 10800000, giving 108000, or 1080.00. The division by 30 cuts
  // before the days multiply, so its remainder is lost for each day. The last step keeps the
  // twelve digits of a price field.
  const long long x1 = p * a / 100;
  const long long x2 = (p * b / 100) / 30;
  const long long s = 100 * p + x1 + d * x2;
  return (s / 100) % 1'000'000'000'000LL;
}

}  // namespace

// The caller must catch a database failure, which may leave the list partly filled, as it is
// cleared first.
void cargarPoliticas(ComboBox& cbo, data::Connection& conexion, const std::string& codigo,
                     bool conSigno) {
  cbo.clear();
  data::Recordset rs(
      conexion,
      "SELECT pol_fpago, pol_rec_ini, pol_rec_fin FROM mae_polprec WHERE pol_cod = ? "
      "ORDER BY pol_id",
      {codigo});
  for (; !rs.eof(); rs.moveNext()) {
    // Twenty characters of payment form and 29 blanks make 49, so the first percentage takes
    // columns 50 to 54 and the second 55 to 59.
    std::string entrada = rs["pol_fpago"].str(20) + std::string(29, ' ');
    entrada += cincoDigitos(rs["pol_rec_ini"].decimal(), conSigno);
    entrada += cincoDigitos(rs["pol_rec_fin"].decimal(), conSigno);
    cbo.addItem(entrada);
  }
}

// The item's columns count letters: a payment form with accents takes more
// bytes than letters, and its percentages still begin at column 50.
void aplicarPolitica(ARTICULO_VAL_T& a, const std::string& entrada, long long dias) {
  auto pos = [&](std::size_t desde, std::size_t n) {
    // Text that is not a number counts as 0, so an empty entry leaves the prices as they were.
    return Decimal::parse(common::posiciones(entrada, desde, n)).value_or(0).toInt64();
  };
  const long long ini = pos(50, 5), fin = pos(55, 5);
  records::Digits<12>* precios[] = {&a.art_pre_vta1, &a.art_pre_vta2, &a.art_pre_vta3,
                                    &a.art_pre_vta4, &a.art_pre_vta5, &a.art_pre_vta6};
  // The six prices are overwritten in place. Applying a second policy to the same record would
  // raise prices already raised, so the product has to be read again first.
  for (auto* p : precios)
    *p = static_cast<unsigned long long>(
        conPolitica(static_cast<long long>(p->value()), ini, fin, dias));
}

void buscarMaestro(Form& f, std::string& campo, const Busqueda& b, Respuesta respuesta) {
  // The field's code is kept aside and put back after the dialog, because it also decides below
  // which part of the answer is used.
  const std::string actual = campo;
  auto& salida = seekformSalida();
  // The answer record is shared by all searches. Clearing it first keeps an earlier answer from
  // being taken for this one; otherwise the earlier one stays until the dialog replaces it.
  if (respuesta == Respuesta::Vaciada) salida.clear();
  const bool mostrada = common::callForm(f, "SEEKFORM", "SEEKFORM.dll");
  campo = actual;
  if (!b.caja) return;  // a search whose answer goes nowhere
  if (!mostrada) return;
  std::string valor;
  // Third parties and sellers answer with their id and warehouses with their number; the other
  // masters answer with a code.
  if (actual == "TER" || actual == "VEN")
    valor = std::to_string(salida.nit.value());
  else if (actual == "BOD")
    valor = std::to_string(salida.bodega.value());
  else
    valor = salida.codigo.trimmed();
  f.text(b.caja).setText(valor);
  f.label(b.nombre).setCaption(salida.nombre.trimmed());
}

std::string itemMandante(const std::string& nombre, std::uint64_t nit) {
  char t[24];
  // The id always fills its 18 places: 860007336 becomes "000000000860007336".
  std::snprintf(t, sizeof t, "%018llu", static_cast<unsigned long long>(nit));
  // By characters: a name with accents takes more bytes than characters,
  // and the id is read back at characters 101-118.
  return common::Item<118>().poner(1, 100, nombre).poner(101, 18, t).texto();
}

// Fills the combo and the grid's column list from the same rows, so both offer the same principals
// in the same order. A database failure goes to the caller.
void cargarMandantes(Form& f, data::Connection& conexion, const char* combo, const char* grilla,
                     int columna) {
  ComboBox& cbo = f.combo(combo);
  cbo.clear();
  std::string lista;
  data::Recordset rs(conexion,
                     "SELECT v.TER_NOMBRE, v.TER_NIT FROM vtercerosvinc v WHERE "
                     "v.tvinc_vincid = 25 ORDER BY v.TER_NOMBRE, v.TER_NIT");
  for (; !rs.eof(); rs.moveNext()) {
    const std::string nombre = rs["TER_NOMBRE"].str();
    const auto nit = static_cast<std::uint64_t>(rs["TER_NIT"].int64());
    const std::string item = itemMandante(nombre, nit);
    cbo.addNamed(item, item);
    if (!lista.empty()) lista += '|';
    // Each entry pairs the id with the name, as in "#860007336;NAME", with a bar between entries.
    // guardarFilaViajes relies on the id when it copies column 26 to 27 and reads a number there.
    lista += '#';
    lista += std::to_string(nit);
    lista += ';';
    lista += nombre;
  }
  f.grid(grilla).setColComboList(columna, lista);
}

namespace {

constexpr forms::GridColumn kColumnasProducto[] = {
    {"Fila", 495, ""}, {"Código Producto", 1800, ""},   {"I", 210, ""},       {"S", 210, ""},
    {"L", 210, ""},    {"Cantidad", 1200, "#,##0.000"}, {"Bdga", 495, "0000"}};

// These ten take columns 16 to 25, so the line's id is in 16 and the tax-included flags in 20 and
// 22. Inserting one would shift every number used by the row functions.
constexpr forms::GridColumn kTrabajoFactura[] = {
    {"iddettmp", 960, "", true},   {"cta iva", 960, "", true}, {"Costo", 960, "", true},
    {"costoventa", 960, "", true}, {"inciva", 960, "", true},  {"Cta Ico", 960, "", true},
    {"IncIco", 960, "", true},     {"BlqDs", 540, "", true},   {"Peso", 960, "", true},
    {"Peso Ref", 960, "", true}};

// There must be exactly sixteen, since the work columns are placed from 16 on.
constexpr forms::GridColumn kColumnasViajes[] = {
    {"Fila", 495, ""},
    {"Código Concepto", 1800, ""},
    {"I", 210, "", true},
    {"S", 210, "", true},
    {"L", 210, "", true},
    {"Cantidad", 1200, "#,##0.000"},
    {"Bdga", 495, "0000", true},
    {"Valor Unitario", 1395, "#,###.00"},
    {"IVA", 405, ""},
    {"% IVA", 600, "#,###.##"},
    {"INC", 405, "", true},
    {"% INC", 600, "#,###.##", true},
    {"Total Concepto", 1605, "Currency"},
    {"% Dsc", 495, "", true},
    {"Vlr Dsc", 1095, "", true},
    {"Concepto o Comentarios", 7005, ""},
};
// Placed after the work columns, at 26, 27 and 28; the edit rules and guardarFilaViajes use these
// numbers.
constexpr forms::GridColumn kMandante[] = {
    {"Mandante", 3495, ""}, {"Nit Mandante", 1605, ""}, {"IngTer", 615, ""}};

}  // namespace

void rejillaProducto(forms::Grid& g, std::span<const forms::GridColumn> resto) {
  common::cabecera::columnas(g, kColumnasProducto);
  forms::setColumns(g, resto, static_cast<int>(std::size(kColumnasProducto)));
}

void columnasTrabajoFactura(forms::Grid& g, std::span<const forms::GridColumn> resto) {
  forms::setColumns(g, kTrabajoFactura, 16);
  forms::setColumns(g, resto, 16 + static_cast<int>(std::size(kTrabajoFactura)));
}

// The caller's further columns begin at 29. Editing is set after all columns exist, as the loop
// runs to the final count; row 1 stands for any line there, and antesDeEditarViajes decides again
// for the actual row.
void rejillaViajes(forms::Grid& g, std::span<const forms::GridColumn> mas) {
  common::cabecera::columnas(g, kColumnasViajes);
  columnasTrabajoFactura(g, kMandante);
  forms::setColumns(g, mas, g.cols());
  g.setEditable(true);
  for (int c = 0; c < g.cols(); ++c) g.setColEditable(c, editableViajes(1, c));
  for (int c : {23, 28}) g.setColType(c, forms::Grid::ColType::CheckBox);
}

// A product without the mark passes whatever its inventory flag; one with the mark passes only if
// it also controls inventory.
bool marcaConInventario(const linea::FilaTmp& l, bool serie, const char* titulo) {
  if ((serie ? l.ser : l.lot) != 1 || l.inv == 1) return true;
  forms::msgBox(serie
                    ? "Para controlar Series, el producto debe controlar Inventarios. Informe al "
                      "Administrador."
                    : "Para controlar Lotes de Producción, el producto debe controlar Inventarios. "
                      "Informe al Administrador.",
                titulo, forms::mb::kCritical);
  return false;
}

// Rows are added after those already in the grid, so the caller empties it beforehand if it wants
// a fresh list. Rows skipped as hidden are left out of the returned sum too.
Decimal filasTotales(forms::Grid& totales, data::Recordset& rs, bool baseCortada,
                     bool soloVisibles) {
  Decimal total;
  for (; !rs.eof(); rs.moveNext()) {
    if (soloVisibles && rs["tmp_oculto"].int64() != 0) continue;
    const int fila = totales.rows();
    totales.setRows(fila + 1);
    totales.setTextMatrix(fila, 0, rs["tmp_tipotot"].str());
    totales.setTextMatrix(fila, 2, rs["tmp_codimp"].str());
    totales.setValue(fila, 4, rs["tmp_porimp"].decimal());
    const Decimal base = rs["tmp_baseimp"].decimal();
    totales.setValue(fila, 3, baseCortada ? base.truncate(2) : base);
    // Cut before it is added, so the sum agrees with the rows shown: 10.129 and 20.129 give 10.12
    // + 20.12 = 30.24, not 30.25.
    const Decimal valor = rs["tmp_valor"].decimal().truncate(2);
    totales.setValue(fila, 5, valor);
    total += valor;
  }
  return total;
}

// Recomputes an edited line and, given `f`, stores it; without `f` only the total is returned. An
// empty result means that the store failed: the id cell is restored, but `f` already holds the new
// values and should not be used as the stored line.
std::optional<Decimal> guardarFilaViajes(Grid& g, int r, data::Connection& conexion,
                                         std::int64_t tmpId, std::int64_t idDet, linea::FilaTmp* f,
                                         const Decimal& cantidad, const Decimal& unitario,
                                         const std::string& comentario) {
  const bool conMandante = g.value(r, 28).toInt64() % 10 != 0;
  const std::string celdaNit = g.textMatrix(r, 27);
  std::uint64_t mandante = 0;
  if (conMandante) {
    // Column 27 takes the id from the principal's cell before it is read as a number. A line
    // without the third-party mark stores principal 0 and leaves the cell alone.
    g.setTextMatrix(r, 27, g.textMatrix(r, 26));
    mandante = static_cast<std::uint64_t>(g.value(r, 27).abs().toInt64() % 100'000'000'000'000LL);
  }
  const auto [total, base] =
      filaEditada(cantidad, unitario, g.value(r, 9), g.value(r, 20).toInt64() % 10 != 0);
  if (!f) return total;
  f->cantidad = cantidad;
  f->valoru = unitario.truncate(2);
  f->valort = total;
  // The cost total as the work table's column rounds the product.
  f->total = f->cosuni.mul(cantidad, Decimal::kScale).round(2);
  f->baseimp = base;
  f->comenta = comentario;
  f->mandante = mandante;
  try {
    linea::modificar(conexion, tmpId, idDet, *f, "", "");
  } catch (const data::DbError& e) {
    common::reportDbError("TOTALIZAR-PRODUCTO-ROW", e);
    if (conMandante) g.setTextMatrix(r, 27, celdaNit);
    return std::nullopt;
  }
  return total;
}

void columnasProducto(forms::Grid& g, int r, const linea::FilaTmp& f) {
  g.setTextMatrix(r, 1, f.cod);
  g.setValue(r, 2, Decimal(f.inv));
  g.setValue(r, 3, Decimal(f.ser));
  g.setValue(r, 4, Decimal(f.lot));
  g.setValue(r, 5, f.cantidad);
  g.setValue(r, 6, Decimal(f.bod));
  g.setValue(r, 7, f.valoru);
  g.setTextMatrix(r, 8, f.codiva);
  g.setValue(r, 9, f.poriva);
}

// Writes the line's values and its id, which later edits need to find the stored row. Columns 17,
// 21 and those from 23 on are not touched.
void filaFactura(forms::Grid& g, int r, const linea::FilaTmp& f, std::int64_t idDet) {
  columnasProducto(g, r, f);
  g.setTextMatrix(r, 10, f.codico);
  g.setValue(r, 11, f.porico);
  g.setValue(r, 12, f.valort);
  g.setTextMatrix(r, 13, f.pordesc);
  g.setValue(r, 14, f.valdesc);
  g.setTextMatrix(r, 15, f.comenta);
  g.setValue(r, 16, Decimal(idDet));
  g.setValue(r, 18, f.cosuni);
  g.setValue(r, 19, f.total);
  g.setValue(r, 20, Decimal(f.inciva));
  g.setValue(r, 22, Decimal(f.incico));
}

// Row 0 holds the headings. Quantity, unit value, comment and principal can be edited.
bool editableViajes(int row, int col) {
  return row >= 1 && (col == 5 || col == 7 || col == 15 || col == 26);
}

void antesDeEditarViajes(const forms::Grid& g, forms::EventArgs& a) {
  // The principal only on a line of third-party income.
  a.cancel = !editableViajes(a.row, a.col) || (a.col == 26 && g.value(a.row, 28).toInt64() == 0);
}

// The old text is kept only when the edit may go on, so a refused one does not overwrite what an
// earlier edit left in `anterior`.
void antesDeEditarViajes(const forms::Grid& g, forms::EventArgs& a, std::string& anterior) {
  antesDeEditarViajes(g, a);
  if (!a.cancel) anterior = g.textMatrix(a.row, a.col);
}

}  // namespace teskal::sales::captura
