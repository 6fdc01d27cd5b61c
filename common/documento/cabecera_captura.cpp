/*
 * Builds the parts that document capture forms share, such as the header, date, third party,
 * detail, totals and signatures, and checks what is typed into them. Controls are found by name,
 * so the function that adds a box must run before one that reads or fills it. The validators that
 * refuse an entry show a message, move the focus to the box at fault and return false or nothing,
 * leaving the caller to stop. Company and user come from the session records, and the third-party
 * search exchanges its data through shared input and output records.
 */
#include "common/documento/cabecera_captura.h"

#include <vector>

#include "common/comprobante/tipos_permitidos.h"
#include "common/forms/db_error_message.h"
#include "common/forms/open_form.h"
#include "common/records/lookup_records.h"
#include "common/session/session_records.h"
#include "common/text/calendario.h"
#include "common/text/text_routines.h"
#include "common/validacion/validacion.h"
#include "platform/data/db_error.h"
#include "platform/forms/backend.h"
#include "platform/forms/controls.h"

namespace teskal::common::cabecera {

using namespace forms;

// Adds each box with its label 16 above it. Label name, mask and hint are tested by their first
// character, so "" means none and a null pointer is not allowed. A box with a mask becomes numeric
// and right-aligned.
void cajas(Form& f, std::span<const Caja> lista) {
  for (const Caja& c : lista) {
    const Rect r = c.rect;
    // A box without a label name goes unlabelled.
    if (*c.etiqueta)
      f.add<Label>(c.etiqueta, {r.left, r.top - 16, r.width + 40, 14}).setCaption(c.caption);
    auto& t = f.add<TextBox>(c.nombre, r);
    if (*c.mascara) {
      t.setNumeric(c.mascara);
      t.setAlignment(Align::Right);
    }
    if (*c.pista) t.setToolTip(c.pista);
  }
}

// Lays cells out from left to right with a gap of 6. A cell without a field draws nothing but
// still takes its width: from left 24, widths 100 and 50 put the second cell at 130 and a third at
// 186.
void fila(Form& f, int left, int top, std::span<const Celda> celdas) {
  for (const Celda& c : celdas) {
    if (c.campo) {
      const Caja caja = en(*c.campo, {left, top, c.width, 21});
      cajas(f, {&caja, 1});
    }
    left += c.width + 6;
  }
}

// With a width of 140 the step is 146, so from left 24 the boxes stand at 24, 170 and 316.
void firmasEnFila(Form& f, int left, int top, int ancho, int alto) {
  const int paso = ancho + 6;
  const Caja firmas[] = {en(kElaboro, {left, top, ancho, alto}),
                         en(kReviso, {left + paso, top, ancho, alto}),
                         en(kAprobo, {left + 2 * paso, top, ancho, alto})};
  cajas(f, firmas);
}

void cajasComprobante(Form& f, std::optional<Rect> etiquetaFecha) {
  f.add<Label>("CmStatic1", {24, 60, 220, 16}).setCaption("Identificación del Comprobante");
  f.add<Label>("LBL-COM", {24, 80, 80, 16}).setCaption("Comprobante");
  f.add<ComboBox>("CboCom", {24, 98, 420, 21}).setStyle(ComboBox::Style::DropDownList);
  f.add<Label>("LBL-NUM", {456, 80, 80, 16}).setCaption("Número");
  f.add<TextBox>("TxtNum", {456, 98, 140, 21}).setMaxLength(18);
  f.add<CheckBox>("ChkNumAuto", {600, 98, 110, 18}).setCaption("Numera Autom.");
  // The user cannot tick it; its value is set by numeracion.
  f.check("ChkNumAuto").setEnabled(false);
  if (etiquetaFecha) f.add<Label>("LBL-FEC", *etiquetaFecha).setCaption("Fecha");
  const struct {
    const char *etiqueta, *caption, *campo, *mascara;
    int left, width;
  } fecha[] = {{"LBL-ANO", "Año", "TXTANO", "9999", 720, 50},
               {"LBL-MES", "Mes", "TXTMES", "99", 776, 34},
               {"LBL-DIA", "Día", "TXTDIA", "99", 816, 34}};
  for (const auto& p : fecha) {
    f.add<Label>(p.etiqueta, {p.left, 82, p.width, 14}).setCaption(p.caption);
    auto& t = f.add<TextBox>(p.campo, {p.left, 98, p.width, 21});
    t.setNumeric(p.mascara);
    t.setAlignment(Align::Center);
  }
}

// Switches the number box between typed and automatic. Only the automatic mode empties it, so
// going to typed numbers keeps the text already there. Needs the controls of cajasComprobante.
void numeracion(Form& f, bool automatica) {
  f.text("TxtNum").setEnabled(!automatica);
  f.text("TxtNum").setTransparent(automatica);
  f.label("LBL-NUM").setEnabled(!automatica);
  if (automatica) f.text("TxtNum").setText("");
  f.check("ChkNumAuto").setValue(automatica ? 1 : 0);
}

// Joins the three boxes as year, month, day: 2024, 3 and 15 give 20240000 + 300 + 15 = 20240315.
// The remainders keep each part within its digits, so a year of 12024 counts as 2024 and the
// result fits an int. Nothing checks here that the date exists.
int fechaDeLasCajas(const Form& f) {
  return static_cast<int>(f.text("TXTANO").value().abs().toInt64() % 10000 * 10000 +
                          f.text("TXTMES").value().abs().toInt64() % 100 * 100 +
                          f.text("TXTDIA").value().abs().toInt64() % 100);
}

// Takes the number apart again and checks the day against the length of its month: 20240230 gives
// day 30 against 29 and is refused. The month has no test of its own; what diasDelMes answers for
// it decides.
std::optional<int> fechaTecleada(Form& f) {
  const int fecha = fechaDeLasCajas(f);
  const int ano = fecha / 10000, mes = fecha / 100 % 100, dia = fecha % 100;
  if (dia < 1 || dia > diasDelMes(ano, mes)) {
    msgBox("Día fuera del rango permitido", "Teskal - Valida Campos Registro", mb::kCritical);
    f.text("TXTDIA").setFocus();
    return std::nullopt;
  }
  return fecha;
}

// Opens the voucher types of the current company in name order. Columns and filter go into the
// statement as plain text, so they must come from code, not from typed input. The filter is joined
// with AND, so one containing OR needs its own parentheses, and no value is bound for a "?" inside
// it.
void leerTipos(data::Recordset& rs, data::Connection& conexion, std::string_view columnas,
               std::string_view filtro) {
  std::string sql = "SELECT ";
  sql.append(columnas).append(" FROM mae_comprobantes m WHERE empresa = ? AND ").append(filtro);
  sql += " ";
  std::vector<data::Value> valores{linkageEmpresa().codigo.value()};
  // Receives the statement and its values together, so that conditions and bound values can stay
  // in step. It must run after the WHERE and before the ORDER BY is added.
  soloTiposPermitidos(sql, valores, "com_cod");
  sql += "ORDER BY com_nom";
  rs.open(conexion, sql, valores);
}

// The name label changes only when the third party is accepted; after a refusal it still shows the
// earlier name.
bool validarTercero(Form& f, const char* caja, const records::Digits<18>& nit, TERCERO_VAL_T& t) {
  if (!terceroValido(f, caja, nit.value(), t)) return false;
  f.label("LblNomProvee").setCaption(t.TER_NOMBRE.trimmed());
  return true;
}

// Acts on an answer the caller already has. Only "N" refuses; any other letter counts as accepted
// and shows the name.
bool codigoValidado(Form& f, const char* caja, const char* etiqueta, const records::Text<1>& valido,
                    const Mensaje& mensaje, const std::string& nombre) {
  if (valido.str() == "N") {
    msgBox(mensaje.trimmed(), kTituloCampo, mb::kCritical);
    f.text(caja).setFocus();
    return false;
  }
  f.label(etiqueta).setCaption(nombre);
  return true;
}

bool terceroValido(forms::Form& f, const char* caja, std::uint64_t nit, TERCERO_VAL_T& t) {
  records::Digits<18> id;
  id = nit;
  records::Text<1> valido("S");
  Mensaje mensaje;
  VALTER(records::Text<3>("MOV"), conexionAdo().texto, id, t, valido, mensaje);
  // Two answers refuse here, "N" and "D". The flag starts as "S", so an answer left untouched is
  // accepted.
  if (valido == "N" || valido == "D") {
    msgBox(mensaje.trimmed(), kTituloCampo, mb::kCritical);
    f.text(caja).setFocus();
    return false;
  }
  return true;
}

bool validarProducto(Form& f, data::Connection& conexion, records::Text<20>& codigo,
                     ARTICULO_VAL_T& articulo) {
  codigo = records::Text<20>(f.text("TxtCod").text());
  Mensaje mensaje;
  const bool existe = common::articuloDeInventario(conexion, codigo, articulo, mensaje);
  // The box gets the code back as the search left it, cut to 20 characters and trimmed, whether or
  // not the product exists.
  f.text("TxtCod").setText(codigo.trimmed());
  if (!existe) {
    msgBox(mensaje.trimmed(), kTituloCampo, mb::kCritical);
    f.text("TxtCod").setFocus();
  }
  return existe;
}

bool validarBodega(Form& f, data::Connection& conexion, const char* caja, BODEGA_VAL_T& b,
                   records::Digits<4>& bodega) {
  // User and user type go in before the call, because VALBOD receives them in the same record that
  // carries its answer.
  b.usuario = linkageUsuario().usuario.str();
  b.tipo_usuario = linkageUsuario().tipo.str();
  records::Text<1> valido("S");
  Mensaje mensaje;
  // Sign and decimals are dropped, so -12.7 becomes 12. The caller's number is replaced even when
  // the warehouse is then refused.
  bodega = f.text(caja).value().abs().truncate(0);
  VALBOD(records::Text<3>("MOV"), conexion, linkageEmpresa().codigo, bodega, b, valido, mensaje);
  // Stricter than the third-party check: only "S" passes.
  if (valido.str() == "S") return true;
  msgBox(mensaje.trimmed(), kTituloCampo, mb::kCritical);
  f.text(caja).setFocus();
  return false;
}

void datosGenerales(Form& f, const char* etiquetaTercero) {
  f.add<Label>("CmStatic2", {24, 124, 200, 16}).setCaption("Datos Generales");
  f.add<Label>("LBL-IDCLIENTE", {24, 142, 120, 14}).setCaption(etiquetaTercero);
  auto& id = f.add<TextBox>("TxtIDCliente", {24, 158, 130, 21});
  // Fourteen digit positions, the same limit that validarTerceroDeNota applies when it reads the
  // box.
  id.setNumeric("ZZZZZ,ZZZ,ZZZ,ZZ9");
  id.setAlignment(Align::Right);
  id.setToolTip("Identificación del Cliente. Presione <F7> para buscar.");
  f.add<Label>("LblNomProvee", {160, 162, 290, 16});
  f.add<Label>("LBL-CTA4", {24, 184, 120, 14}).setCaption("Concepto");
  f.add<TextBox>("TxtConcepto", {24, 200, 420, 21});
  f.add<Label>("LblFac", {456, 142, 120, 14}).setCaption("Factura");
  f.add<ComboBox>("CboFac", {456, 158, 300, 21}).setStyle(ComboBox::Style::DropDownList);
  f.combo("CboFac").setToolTip("Seleccione la Factura del Cliente que desea devolver productos");
}

// Checks the third party of a note and returns its id. The work is done on a copy, so a refusal
// leaves the caller's record as it was; on success that record also keeps pide_vendedor as "N".
// The form must already have the TxtAgRet box.
std::optional<long long> validarTerceroDeNota(Form& f, TERCERO_VAL_T& tercero) {
  records::Digits<18> nit;
  // The remainder by 10^14 keeps the last 14 digits.
  nit = f.text("TxtIDCliente").value().abs().toInt64() % 100000000000000LL;
  TERCERO_VAL_T t = tercero;
  t.pide_vendedor = "N";
  if (!validarTercero(f, "TxtIDCliente", nit, t)) return std::nullopt;
  tercero = t;
  f.text("TxtAgRet").setValue(static_cast<int>(t.TER_AGENTE_RETENEDOR.value()));
  return static_cast<long long>(nit.value());
}

void columnas(Grid& g, std::span<const GridColumn> lista) {
  // Leaves a single row, so rows from an earlier use do not remain under the new columns.
  g.setRows(1);
  setColumns(g, lista);
}

// Cells are reached by column position, so a column inserted in the middle shifts all those after
// it. Only the widths of the lot and colour columns differ between forms.
void columnasDevolucion(Grid& g, int anchoLote, int anchoColor) {
  const GridColumn lista[] = {
      {"Fila", 480, "", false},
      {"Código Producto", 1800, "", false},
      {"I", 210, "", false},
      {"S", 210, "", false},
      {"L", 210, "", false},
      {"Cant.Fact.", 1200, "#,##0.000", false},
      {"Cant. Dev.", 1080, "#,##0.000", false},
      {"Bdga", 495, "0000", false},
      {"Valor Unitario", 1395, "Currency", false},
      {"IVA", 405, "", false},
      {"% IVA", 600, "#,###.##", false},
      {"Total Artículo", 2055, "Currency", false},
      {"Lote", anchoLote, "", false},
      {"venc lote", 960, "", false},
      {"inciva", 960, "", true},
      {"Costo", 960, "", true},
      {"costoventa", 960, "", true},
      {"Cta IVA", 960, "", true},
      {"Serie", 2505, "", false},
      {"Marca", 960, "", false},
      {"Motor", 960, "", false},
      {"Chasis", 960, "", false},
      {"Color", anchoColor, "", false},
      {"Año Fab", 960, "", false},
      {"Año Mod", 960, "", false},
  };
  columnas(g, lista);
}

void rejillaContable(Form& f, Rect rect) {
  static constexpr GridColumn kContab[] = {
      {"cuenta", 960, "", false},         {"tipo", 390, "", false},
      {"base", 1395, "Currency", false},  {"tope", 1200, "Currency", false},
      {"porc", 960, "#,##0.0000", false}, {"valor", 1395, "Currency", false}};
  auto& v = f.add<Grid>("VsFlexContab", rect);
  columnas(v, kContab);
  v.setFixedCols(0);
  v.setEditable(false);
}

// Labelled copies are for display: read-only and skipped by the Tab key. Unlabelled ones keep the
// box's usual behaviour. Either way "Txtven" is wider and numeric.
void copias(Form& f, std::span<const Copia> lista, bool rotuladas) {
  for (const Copia& c : lista) {
    // string_view compares the characters; comparing the two pointers would not.
    const bool vendedor = std::string_view(c.nombre) == "Txtven";
    auto& t = f.add<TextBox>(c.nombre, {c.left, 200, vendedor ? 120 : 64, 21});
    if (rotuladas) {
      f.add<Label>(std::string("LBL-") + c.nombre, {c.left, 184, 66, 14}).setCaption(c.caption);
      t.setReadOnly(true);
      t.setTabStop(false);
    }
    if (vendedor) t.setNumeric("zzzzzzzzzzzzzz");
  }
}

// Stacks the totals 22 apart, so from top 400 they stand at 400, 422 and 444. Each starts at 0
// rather than empty.
void totales(Form& f, std::span<const Total> lista, int top, int ancho, bool soloLectura) {
  for (const Total& t : lista) {
    f.add<Label>(t.etiqueta, {580, top + 3, 148, 16}).setCaption(t.caption);
    auto& caja = f.add<TextBox>(t.nombre, {730, top, ancho, 21});
    caja.setNumeric("-----,---,---,--9.99");
    caja.setAlignment(Align::Right);
    caja.setReadOnly(soloLectura);
    caja.setValue(0);
    top += 22;
  }
}

// Builds a list line that can be read back by position. With the code at 5 characters and the name
// at 60, the name starts at 9, com_controla is at 70 and the other three flags at 72 to 74. The
// remainder by 10 holds each flag to its last digit, because a second one would shift those that
// follow.
std::string itemTipoNota(const data::Recordset& rs) {
  const auto digito = [&](const char* c) { return std::to_string(rs[c].int64() % 10); };
  return relleno(rs["com_cod"].str(), 5) + " | " + relleno(rs["com_nom"].str(), 60) + " " +
         digito("com_controla") + " " + digito("com_suc") + digito("com_cen") + digito("com_proy");
}

// The labels without a caption are placeholders filled as the user moves through the detail;
// nombreBodega, for one, needs LblNomBod to exist.
void etiquetasDetalle(Form& f, int top) {
  f.add<Label>("CmStatic3", {24, top, 200, 16}).setCaption("Detalle de Productos");
  f.add<Label>("LblRow", {220, top, 60, 16});
  f.add<Label>("LblIdDet", {290, top, 160, 16});
  f.add<Label>("LBL-CTA", {460, top, 90, 16}).setCaption("Nom.Producto");
  f.add<Label>("LblNomArt", {550, top, 200, 16});
  f.add<Label>("LBL-TER1", {760, top, 70, 16}).setCaption("Nom.Bodega");
  f.add<Label>("LblNomBod", {830, top, 90, 16});
}

void nombreBodega(Form& f, data::Connection& conexion, long long bodega) {
  // Zero stands for no warehouse: the label is emptied without a query.
  if (bodega == 0) {
    f.label("LblNomBod").setCaption("");
    return;
  }
  data::Recordset b(conexion, "SELECT nombre FROM mae_bodegas WHERE empresa = ? AND cod = ?",
                    {linkageEmpresa().codigo.value(), bodega});
  // An unknown warehouse is told in the label itself, with no message box and no change of focus.
  f.label("LblNomBod").setCaption(b.eof() ? "** No Existe Bodega **" : b["nombre"].str());
}

void firmas(Form& f, int top) {
  const struct {
    const char *etiqueta, *caption, *nombre;
    int left;
  } lista[] = {{"LBL-ELABORO", "Elaboró", "TxtElaboro", 24},
               {"LBL-REVISO", "Revisó", "TxtReviso", 170},
               {"LBL-APROBO", "Aprobó", "TxtAprobo", 316}};
  for (const auto& l : lista) {
    f.add<Label>(l.etiqueta, {l.left, top, 140, 14}).setCaption(l.caption);
    f.add<TextBox>(l.nombre, {l.left, top + 16, 140, 21});
  }
}

// The account list is created empty; the form has to fill it.
void cuentaPorPagar(Form& f, const char* titulo, int top) {
  f.add<Label>("CmStatic5", {24, top, 300, 16}).setCaption(titulo);
  f.add<Label>("LblPuc", {24, top + 20, 80, 14}).setCaption("Cuenta PUC");
  f.add<ComboBox>("CboPuc", {110, top + 18, 420, 21}).setStyle(ComboBox::Style::DropDownList);
  f.combo("CboPuc").setToolTip("Seleccione cuenta a la que abonará el valor de la devolución");
}

// Opens the third-party search for the year in the date box and copies the choice to the form. The
// output is cleared first, so an id of 0 afterwards means that nothing was chosen. Conserva then
// leaves the boxes alone; otherwise they receive 0 and a blank name.
void buscarTercero(Form& f, std::string& campo, SinEleccion sinEleccion) {
  const std::string actual = campo;
  seekformEntrada().tipo = "TER";
  seekformEntrada().ano = f.text("TXTANO").value().abs().toInt64() % 10000;
  auto& salida = seekformSalida();
  salida.clear();
  callForm(f, "SEEKFORM", "SEEKFORM.dll");
  // Puts back the caller's text as it was before the search form opened, whatever changed it
  // meanwhile.
  campo = actual;
  if (salida.nit.value() == 0 && sinEleccion == SinEleccion::Conserva) return;
  f.text("TxtIDCliente").setValue(static_cast<long long>(salida.nit.value()));
  f.label("LblNomProvee").setCaption(salida.nombre.trimmed());
}

// Ends a capture by deleting its temporary header row, if there is one, and closing the
// connection. A tmpId of 0 means that no row was created.
void borrarCaptura(data::Connection& conexion, long long tmpId, const char* paso) {
  if (conexion.isOpen() && tmpId != 0) {
    try {
      conexion.execute("DELETE FROM tmp_cabeza WHERE tmp_id = ?", {tmpId});
    } catch (const data::DbError& e) {
      // The error is shown but not passed on, so the connection is still closed below.
      reportDbError(paso, e);
    }
  }
  conexion.close();
}

}  // namespace teskal::common::cabecera
