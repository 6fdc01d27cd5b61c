// The voucher's lines: added from the entry fields, taken back into them,
// changed and removed. The grid and the work rows agree at every step: a
// line reaches the grid once its work row is stored, a change or a removal
// shows once its work row has taken it, and a failure leaves both as they
// were.
#include <string>

#include "common/forms/db_error_message.h"
#include "common/forms/db_error_record.h"
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "ledger/frmmovcap.h"
#include "ledger/frmmovcap_celdas.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/forms/backend.h"
#include "platform/forms/controls.h"
#include "platform/forms/grid.h"
#include "platform/records/fields.h"
#include "platform/records/mask.h"

namespace teskal::ledger {

using namespace forms;
using namespace celdas;

namespace {

constexpr const char* kTituloCaptura = "Teskal - Valida Captura de Registros Contables";
constexpr const char* kSinFila = "Debe seleccionar un registro de la lista";
// Adding a line passes a server warning (short code 1) over and goes on with
// its next step; it ends without a word on a table that does not exist.
constexpr common::DbErrorReport kAdicion{.passOverCode1 = true, .silentMissingTable = true};

using common::cortar;
using common::enBlanco;

}  // namespace

// The checks of the entry fields, in the order the user meets them; the
// first one missing stops with the focus on its field.
bool FRMMOVCAP::leerLinea(Linea& l) {
  auto falta = [this](const char* campo) {
    msgBox("Faltan datos para completar la operación", kTituloCaptura, mb::kCritical);
    control(campo).setFocus();
    return false;
  };
  const TextBox& num = text("TxtNum");
  if (num.enabled() && enBlanco(num.text())) return falta("TxtNum");

  l.cuenta = cortar(text("TxtCta").text(), 20);
  anterior_.cuenta = l.cuenta;
  if (enBlanco(l.cuenta)) return falta("TxtCta");

  const TextBox& ter = text("TxtTer");
  records::Digits<14> nit;
  nit = ter.value();
  l.tercero = static_cast<std::int64_t>(nit.value());
  l.terceroVisible = ter.enabled();
  if (ter.enabled() && l.tercero == 0) return falta("TxtTer");
  if (ter.enabled()) anterior_.tercero = l.tercero;

  const struct {
    const char* campo;
    std::string Linea::*codigo;
    std::string RegistroAnterior::*copia;
  } codigos[] = {{"TxtSuc", &Linea::sucursal, &RegistroAnterior::sucursal},
                 {"TxtCen", &Linea::centro, &RegistroAnterior::centro},
                 {"TxtProy", &Linea::proyecto, &RegistroAnterior::proyecto}};
  for (const auto& c : codigos) {
    const TextBox& t = text(c.campo);
    l.*c.codigo = cortar(t.text(), 5);
    if (t.enabled() && enBlanco(l.*c.codigo)) return falta(c.campo);
    if (t.enabled()) anterior_.*c.copia = l.*c.codigo;
  }

  l.concepto = cortar(text("TxtConc").text(), 100);
  anterior_.concepto = l.concepto;
  const Decimal valor = text("TxtValor").value().abs().truncate(2);
  anterior_.valor = valor;
  (option("OptDeb").value() ? l.debito : l.credito) = valor;

  l.siDoc = check("chksidc").value();
  l.docTipo = cortar(text("TxtDCCom").text(), 5);
  l.docNum = cortar(text("TxtDCNum").text(), 20);
  l.docFecha = fechaDeCampo("TxtDCFec");
  l.siBas = check("ChkSiBP").value();
  l.base = text("TxtBPBase").value().abs().truncate(2);
  l.porcentaje = text("TxtBPPor").value().abs().truncate(3);
  l.siBco = check("ChkSiBc").value();
  l.bcoTipo = cortar(text("TxtBanCom").text(), 5);
  l.bcoNum = cortar(text("TxtBanNum").text(), 20);
  l.bcoFecha = fechaDeCampo("TxtBanFec");
  return true;
}

// An empty date stands for the voucher's. The date is taken as typed: one
// that is no day of the calendar is refused by the date column of the line's
// work row, as a failure of storing it.
std::string FRMMOVCAP::fechaDeCampo(const char* campo) {
  std::int64_t n = numeroDe(text(campo).text());
  if (n == 0) n = std::stoll(fecha_);
  return conBarras(n);
}

void FRMMOVCAP::escribirFila(int fila, const Linea& l, bool soloMarcadas) {
  Grid& g = grid("TABMOVCTB");
  g.setValue(fila, 0, Decimal(fila));
  g.setTextMatrix(fila, 1, l.cuenta);
  g.setTextMatrix(fila, 2,
                  l.terceroVisible ? records::formatMask(Decimal(l.tercero), kTercero) : "");
  g.setTextMatrix(fila, 3, l.sucursal);
  g.setTextMatrix(fila, 4, l.centro);
  g.setTextMatrix(fila, 5, l.proyecto);
  if (!soloMarcadas || l.siDoc == 1) {
    g.setTextMatrix(fila, 6, l.docTipo);
    g.setTextMatrix(fila, 7, l.docNum);
    g.setTextMatrix(fila, 8, l.docFecha);
  }
  g.setTextMatrix(fila, 9, records::formatMask(l.debito, kMonto));
  g.setTextMatrix(fila, 10, records::formatMask(l.credito, kMonto));
  g.setTextMatrix(fila, 11, l.concepto);
  if (!soloMarcadas || l.siBas == 1) {
    g.setTextMatrix(fila, 12, records::formatMask(l.base, kMonto));
    g.setTextMatrix(fila, 13, records::formatMask(l.porcentaje, kPorcentaje));
  }
  if (!soloMarcadas || l.siBco == 1) {
    g.setTextMatrix(fila, 14, l.bcoTipo);
    g.setTextMatrix(fila, 15, l.bcoNum);
    g.setTextMatrix(fila, 16, l.bcoFecha);
  }
  g.setValue(fila, 18, Decimal(l.siDoc));
  g.setValue(fila, 19, Decimal(l.siBas));
  g.setValue(fila, 20, Decimal(l.siBco));
}

// The capture's work header, with the stored voucher it changes (0 for none).
void FRMMOVCAP::crearCabecera(std::int64_t movId, int movAno) {
  conexion_.execute(
      "INSERT INTO tmp_cabeza (tmp_empresa, tmp_modulo, tmp_usuario, tmp_comp, tmp_numero, "
      "tmp_fecha, tmp_mov_id, tmp_mov_ano) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
      {linkageEmpresa().codigo.value(), cortar(modulo_, 5), linkageUsuario().usuario.trimmed(),
       cortar(combo("CboCom").text(), 5), cortar(text("TxtNum").text(), 20),
       conBarras(std::stoll(fecha_)), movId, movAno});
  text("TxtTmpId").setValue(Decimal(static_cast<std::int64_t>(conexion_.lastIdentity())));
}

std::int64_t FRMMOVCAP::guardarLineaTmp(std::int64_t captura, const Linea& l) {
  conexion_.execute(
      "INSERT INTO tmp_detalle (tmp_id, tmp_id_ldet, tmp_cta, tmp_nit, tmp_suc, tmp_cen, "
      "tmp_proy, tmp_comenta, tmp_debito, tmp_credito, tmp_si_ldoc, tmp_doc_tipdoc, tmp_doc_num, "
      "tmp_doc_fec, tmp_si_lbas, tmp_bas_base, tmp_bas_por, tmp_si_lbco, tmp_bco_tipo, "
      "tmp_bco_num, tmp_bco_fec, tmp_bco_beneficiario) "
      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '')",
      {captura,    l.idLineaGuardada, l.cuenta,  l.tercero, l.sucursal,   l.centro,
       l.proyecto, l.concepto,        l.debito,  l.credito, l.siDoc,      l.docTipo,
       l.docNum,   l.docFecha,        l.siBas,   l.base,    l.porcentaje, l.siBco,
       l.bcoTipo,  l.bcoNum,          l.bcoFecha});
  return static_cast<std::int64_t>(conexion_.lastIdentity());
}

// Ready for the next line: the fields blank and the parts that only some
// accounts ask for closed until the next account opens them.
void FRMMOVCAP::limpiarCampos() {
  for (const char* n :
       {"TxtCta", "TxtTer", "TxtSuc", "TxtCen", "TxtProy", "TxtConc", "TxtDCCom", "TxtDCNum",
        "TxtDCFec", "TxtBPBase", "TxtBPPor", "TxtBanCom", "TxtBanNum", "TxtBanFec", "TxtValor"})
    text(n).setText("");
  for (const char* n :
       {"LblNomCta", "LblNomTer", "LblNomSuc", "LblNomCen", "LblNomProy", "LblIdDet"})
    label(n).setCaption("");
  abrirGrupo({"LBL-TER", "TxtTer", "LBL-SUC", "TxtSuc", "LBL-CEN", "TxtCen", "LBL-PROY", "TxtProy"},
             false);
  abrirGrupo(
      {"LBL-TITDC", "LBL-DCCOM", "LBL-DCNUM", "LBL-DCFEC", "TxtDCCom", "TxtDCNum", "TxtDCFec"},
      false);
  abrirGrupo({"LBL-BP", "LBL-BPBASE", "LBL-BPPOR", "TxtBPBase", "TxtBPPor"}, false);
  abrirGrupo(
      {"LBL-BAN", "LBL-BANCOM", "LBL-BANNUM", "LBL-BANFEC", "TxtBanCom", "TxtBanNum", "TxtBanFec"},
      false);
}

void FRMMOVCAP::ADICIONAR_REGISTRO() {
  adicionando_ = true;
  struct Fin {
    bool& b;
    ~Fin() { b = false; }  // a stopped add too: the grid shows its rows again
  } fin{adicionando_};
  Linea l;
  if (!leerLinea(l)) return;
  l.idLineaGuardada = numeroDe(label("LblIdDet").caption());
  if (capturaId() == 0) {
    try {
      crearCabecera(0, 0);
    } catch (const data::DbError& e) {
      if (common::reportDbErrorWithRecord(kAdicion, "tmp_fecha", e) != common::DbErrorCourse::GoOn)
        return;
    }
    combo("CboCom").setEnabled(false);
    text("TxtNum").setEnabled(false);
  }
  // The row comes first: a line that fails to store leaves it empty, and the
  // save, which reads the work rows, takes nothing of it.
  Grid& g = grid("TABMOVCTB");
  const int fila = g.rows();
  g.setRows(fila + 1);
  std::int64_t idDet = 0;
  try {
    idDet = guardarLineaTmp(capturaId(), l);
  } catch (const data::DbError& e) {
    if (common::reportDbErrorWithRecord(kAdicion, "tmp_bco_beneficiario", e) !=
        common::DbErrorCourse::GoOn)
      return;
  }
  g.setValue(fila, 17, Decimal(idDet));
  escribirFila(fila, l);
  CALCULA_TOTAL_COMP();
  limpiarCampos();
  text("TxtCta").setFocus();
}

// The line taken back is rewritten: its grid row first, then its work row.
// A work row lost leaves the grid showing the new values while the totals,
// which the save weighs, stay those of the work rows.
void FRMMOVCAP::MODIFICAR_REGISTRO() {
  adicionando_ = false;
  Grid& g = grid("TABMOVCTB");
  g.setEnabled(true);
  Linea l;
  if (!leerLinea(l)) return;
  const int fila = static_cast<int>(numeroDe(label("LblRowEdit").caption()));
  const std::int64_t idDet = g.value(fila, 17).toInt64();
  escribirFila(fila, l);
  try {
    if (capturaId() == 0) {
      crearCabecera(0, 0);
      combo("CboCom").setEnabled(false);
      text("TxtNum").setEnabled(false);
    }
    data::Recordset rs(conexion_,
                       "SELECT tmp_id_det FROM tmp_detalle WHERE tmp_id = ? AND tmp_id_det = ?",
                       {capturaId(), idDet});
    if (rs.eof()) {
      msgBox("El ID del registro se ha perdido", kTituloCaptura, mb::kCritical);
      return;
    }
    rs.close();
    conexion_.execute(
        "UPDATE tmp_detalle SET tmp_cta = ?, tmp_nit = ?, tmp_suc = ?, tmp_cen = ?, "
        "tmp_proy = ?, tmp_comenta = ?, tmp_debito = ?, tmp_credito = ?, tmp_si_ldoc = ?, "
        "tmp_doc_tipdoc = ?, tmp_doc_num = ?, tmp_doc_fec = ?, tmp_si_lbas = ?, "
        "tmp_bas_base = ?, tmp_bas_por = ?, tmp_si_lbco = ?, tmp_bco_tipo = ?, tmp_bco_num = ?, "
        "tmp_bco_fec = ?, tmp_bco_beneficiario = '' WHERE tmp_id = ? AND tmp_id_det = ?",
        {l.cuenta,     l.tercero, l.sucursal, l.centro, l.proyecto, l.concepto,  l.debito,
         l.credito,    l.siDoc,   l.docTipo,  l.docNum, l.docFecha, l.siBas,     l.base,
         l.porcentaje, l.siBco,   l.bcoTipo,  l.bcoNum, l.bcoFecha, capturaId(), idDet});
  } catch (const data::DbError& e) {
    common::reportDbError("Modifica Registro", e);
    return;
  }
  CALCULA_TOTAL_COMP();
  label("LblRowEdit").setCaption("");
  limpiarCampos();
  pictureButton("CMDADD").setEnabled(true);
  pictureButton("CMDRET").setEnabled(true);
  pictureButton("CMDMOD").setEnabled(false);
  text("TxtCta").setFocus();
}

// The chosen line leaves the work rows, then the grid; a line of the stored
// voucher waits on LstBorrar for the save to delete it.
void FRMMOVCAP::ELIMINAR_REGISTRO_FLEXGRID() {
  Grid& g = grid("TABMOVCTB");
  const int filas = g.rows();
  const int fila = static_cast<int>(numeroDe(label("LblRow").caption()));
  if (filas == 2 && fila == 1) {
    msgBox("Imposible Eliminar el registro. Debe permanencer almenos un registro en la grilla",
           "Teskal - Valida eliminación de registros", mb::kCritical);
    g.setFocus();
    return;
  }
  // A position the grid no longer has (its last line removed) is no choice.
  if (fila <= 0 || fila >= filas) {
    msgBox(kSinFila, "Teskal - Valida Retiro de Registros", mb::kCritical);
    g.setFocus();
    return;
  }
  try {
    conexion_.execute("DELETE FROM tmp_detalle WHERE tmp_id = ? AND tmp_id_det = ?",
                      {capturaId(), g.value(fila, 17).toInt64()});
  } catch (const data::DbError& e) {
    common::reportDbError("Retira Registro", e);
    return;
  }
  const std::string idDet = g.textMatrix(fila, 21);
  if (!enBlanco(idDet)) list("LstBorrar").addItem(std::to_string(numeroDe(idDet)));
  g.removeRow(fila);
  CALCULA_TOTAL_COMP();
}

void FRMMOVCAP::filaDobleClic() {
  if (grid("TABMOVCTB").row() <= 0) return;
  MOSTRAR_DATOS_DETALLE();
  MOSTRAR_CAMPOS_ROW();
}

// The grid row back into the entry fields for a change: its account checked
// again (which opens the parts it asks for), then its values, then only the
// change button left usable.
void FRMMOVCAP::MOSTRAR_CAMPOS_ROW() {
  Grid& g = grid("TABMOVCTB");
  const int fila = static_cast<int>(numeroDe(label("LblRow").caption()));
  label("LblRowEdit").setCaption(std::to_string(fila));
  if (fila == 0) {
    msgBox(kSinFila, "Teskal - Valida Modificación de Registros", mb::kCritical);
    g.setFocus();
    return;
  }
  auto celda = [&](int c) { return g.textMatrix(fila, c); };
  const Decimal debito = montoDe(celda(9)), credito = montoDe(celda(10));
  const std::int64_t tercero = numeroDe(celda(2));
  const std::int64_t vence = numeroDe(celda(8)), pago = numeroDe(celda(16));
  const std::int64_t idDet = numeroDe(celda(21));
  const bool doc = g.value(fila, 18) == Decimal(1), bp = g.value(fila, 19) == Decimal(1),
             bco = g.value(fila, 20) == Decimal(1);

  text("TxtCta").setText(celda(1));
  campo_ = "CTA";
  VALIDA_CUENTA();
  label("LblNomCta").setCaption(label("LblNomCta1").caption());
  text("TxtTer").setText(tercero == 0 ? "" : std::to_string(tercero));
  label("LblNomTer").setCaption(label("LblNomTer1").caption());
  text("TxtDCFec").setText(vence == 0 ? "" : std::to_string(vence));
  const struct {
    int columna;
    const char* campo;
    const char* nombre;
    const char* nombreFila;
  } codigos[] = {{3, "TxtSuc", "LblNomSuc", "LblNomSuc1"},
                 {4, "TxtCen", "LblNomCen", "LblNomCen1"},
                 {5, "TxtProy", "LblNomProy", "LblNomProy1"}};
  for (const auto& c : codigos) {
    text(c.campo).setText(celda(c.columna));
    label(c.nombre).setCaption(label(c.nombreFila).caption());
  }
  text("TxtConc").setText(celda(11));
  const bool esDebito = debito > Decimal();
  text("TxtValor").setValue(esDebito ? debito : credito);
  option(esDebito ? "OptDeb" : "OptCre").setValue(true);
  if (doc) {
    text("TxtDCCom").setText(celda(6));
    text("TxtDCNum").setText(celda(7));
  }
  if (bp) {
    text("TxtBPBase").setValue(montoDe(celda(12)));
    text("TxtBPPor").setValue(montoDe(celda(13), 3));
  }
  if (bco) {
    text("TxtBanCom").setText(celda(14));
    text("TxtBanNum").setText(celda(15));
    text("TxtBanFec").setText(pago == 0 ? "" : std::to_string(pago));
  }
  pictureButton("CMDADD").setEnabled(false);
  pictureButton("CMDRET").setEnabled(false);
  pictureButton("CMDMOD").setEnabled(true);
  g.setEnabled(false);
  label("LblIdDet").setCaption(std::to_string(idDet));
  text("TxtCta").setFocus();
}

}  // namespace teskal::ledger
