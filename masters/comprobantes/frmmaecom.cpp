// FRMMAECOM: layout, the NIIF session, the operative kind and the two panel rules.
#include "masters/comprobantes/frmmaecom.h"

#include <tuple>

#include "common/session/session_records.h"

namespace teskal::masters {

using namespace forms;

namespace {

using C = ColumnaComprobante;
// Ties each database column to the control that shows it; the constructor hands the table to the
// base class. The column com_ctb_mov is absent because three option buttons share it, so
// mostrarPropio and valoresPropios carry it by hand.
constexpr ColumnaComprobante kColumnas[] = {
    {"com_sync_niif", C::Marca, "ChkSyncNiif", 0},
    {"com_plantilla", C::Plantilla, "CBO-PLANT", 150},
    // A blank operative list leaves the stored template.
    {"com_plantillaf", C::PlantillaElegida, "CBO-PLANT2", 100},
    {"com_ctb", C::Marca, "ChkCtb", 0},
    {"com_cde", C::Marca, "ChkCde", 0},
    {"com_cxp", C::Marca, "ChkCxP", 0},
    {"com_rdc", C::Marca, "ChkRdc", 0},
    {"com_cng", C::Marca, "ChkCons", 0},
    {"com_not", C::Marca, "ChkNdevc", 0},
    {"com_notp", C::Marca, "ChkNdevp", 0},
    {"com_nom_liq", C::Marca, "ChkNoml", 0},
    {"com_nom_ap", C::Marca, "ChkNomAp", 0},
    {"com_nom_aj", C::Marca, "ChkNomAj", 0},
    {"com_niif_esfa", C::Marca, "chkEsfa", 0},
    {"com_fe_dsop", C::Marca, "Chkfedsop", 0},
    {"com_fac_res", C::Texto, "TXT-NUMRES", 20},
    {"com_fac_pref", C::Texto, "TXT-PREFRES", 5},
    {"com_fac_fec", C::Fecha, "TXT-FECRES", 0},
    {"com_fac_ven", C::Fecha, "TXT-FECVEN", 0},
    {"com_fac_ini", C::Numero, "TXT-INIRES", 14},
    {"com_fac_fin", C::Numero, "TXT-FINRES", 14},
};

// What the support-document rule enables, and the text boxes it colours.
constexpr const char* kResolucion[] = {
    "CmStatic4",  "LBL-NUMRES", "TXT-NUMRES", "LBL-PREFRES", "TXT-PREFRES", "LBL-FECRES",
    "TXT-FECRES", "LBL-FECVEN", "TXT-FECVEN", "LBL-RANGO",   "TXT-INIRES",  "LBL-HASTA",
    "TXT-FINRES", "TXT-cltec",  "LBL-cltec",  "LBL-envio",   "TXT-ENVIO"};
// A subset of kResolucion. The two date boxes are left out because VALIDAR_CHKCXP reaches them as
// plain controls and not through text().
constexpr const char* kCajasResolucion[] = {"TXT-NUMRES", "TXT-PREFRES", "TXT-INIRES",
                                            "TXT-FINRES", "TXT-cltec",   "TXT-ENVIO"};

}  // namespace

// Controls are created first and looked up by name afterwards, so a control must be added above
// any line that names it. The panels start switched off, and the two VALIDAR rules turn them on
// from the ticks.
FRMMAECOM::FRMMAECOM() : TipoComprobante("FRMMAECOM", kColumnas) {
  setCaption("Comprobantes de Contabilidad");
  setSize(720, 640);
  menuArchivo(false);
  marco("CmShape1", {8, 56, 700, 150});
  marco("CmShape2", {8, 214, 300, 330});
  marco("CmShape3", {316, 214, 180, 100});
  marco("ShNiif", {504, 214, 204, 100});
  marco("CmShape4", {316, 320, 392, 270});
  botonGrabar(true);

  rotulo("CmStatic1", {16, 60, 200, 17}, "Información General").setFont({"Arial", 9, true});
  rotulo("LBL-COD", {16, 84, 150, 17}, "Código Comprobante");
  caja("TXT-COD", {170, 82, 60, 21}, 5);
  rotulo("LBL-NOM", {16, 110, 150, 17}, "Nombre del Comprobante");
  caja("TXT-NOM", {170, 108, 528, 21}, 100);
  marca("ChkCtrl", {250, 82, 150, 20}, "Controla Numeración");
  // The next-number label and box start hidden, with the box already holding 1, so it has a value
  // even while nobody can see it.
  rotulo("LBL-PROX", {410, 84, 96, 17}, "Próximo Número").setVisible(false);
  caja("TXT-PROX", {510, 82, 110, 21}, 12).setNumeric("ZZZZZZZZZZZ9");
  text("TXT-PROX").setText("1");
  text("TXT-PROX").setVisible(false);
  // Starts ticked. A NIIF session only hides this box in alAbrir and leaves its value as it is.
  marca("ChkSyncNiif", {16, 180, 200, 20}, "Sincronizar con NIIF").setValue(1);
  rotulo("LBL-PLANT", {16, 136, 150, 17}, "Formato Contable")
      .setToolTip("Seleccione una plantilla para impresión de registros contables");
  lista("CBO-PLANT", {170, 134, 190, 22},
        "Seleccione un formato o plantilla para impresión en modo contable");
  rotulo("LBL-PLANT1", {370, 136, 120, 17}, "Formato Operativo");
  lista("CBO-PLANT2", {498, 134, 200, 22},
        "Seleccione un formato o plantilla para impresión en el módulo operativo "
        "correspondiente");
  // Each call names the list it serves, and the two patterns keep accounting and operative
  // templates apart.
  archivos("FIL-PLANT", "COMCTB*.KWX", "CBO-PLANT");
  archivos("FIL-PLANT2", "COMTES*.KWX", "CBO-PLANT2");

  rotulo("CmStatic2", {16, 218, 200, 17}, "Comprobante Operativo").setFont({"Arial", 9, true});
  int top = 242;
  // Rows are 26 apart from 242: ChkCtb at 242, ChkCde at 268, down to Chkfedsop at 476.
  for (const auto& [n, caption, tip] : {
           std::tuple{"ChkCtb", "Contabilidad",
                      "Marque si el Comprobante aplica en procesos contables"},
           std::tuple{"ChkCde", "Comprobantes de Egreso", ""},
           std::tuple{"ChkCxP", "Cuentas por Pagar", ""},
           std::tuple{"ChkRdc", "Recibos de Caja", ""},
           std::tuple{"ChkCons", "Consignaciones", ""},
           std::tuple{"ChkNdevc", "Notas Devolución de Clientes", ""},
           std::tuple{"ChkNdevp", "Notas Devolución a Proveedores", ""},
           std::tuple{"ChkNoml", "Nómina Electrónica",
                      "Marque si es comprobante para contabilizar nómina"},
           std::tuple{"ChkNomAj", "Nómina Electrónica de Ajuste",
                      "Marque si es comprobante para registrar Nómina Electrónica de Ajuste"},
           std::tuple{
               "ChkNomAp", "Provisiones y Aportes de Nómina",
               "Marque si es comprobante para contabilizar Provisiones y Aportes Parafiscales"},
           std::tuple{
               "Chkfedsop", "Documento Soporte Electrónico",
               "Marque si es tipo documento soporte con no obligados a facturar electrónico"},
       }) {
    marca(n, {20, top, 280, 20}, caption, tip);
    // ChkNdevc does not advance the position, so it and ChkNdevp both sit at 372. The name is
    // wrapped in a string_view because comparing two char pointers would compare addresses, not
    // text.
    if (std::string_view(n) != "ChkNdevc") top += 26;
  }
  // Hidden so that only ChkNdevp shows in the slot they share. The control must still exist, since
  // kColumnas maps com_not to it.
  check("ChkNdevc").setVisible(false);

  rotulo("CmStatic3", {324, 218, 160, 17}, "Proceso Contable").setFont({"Arial", 9, true});
  auto& grupo = add<Frame>("FRA-MOV", {322, 238, 168, 72});
  grupo.setBorderless(true);
  grupo.setBackColor(kPanel);
  int o = 0;
  for (const auto& [n, caption] :
       {std::pair{"OptSaldo", "Saldos Iniciales"}, std::pair{"OptCierre", "Cierre del Período"},
        std::pair{"OptMov", "Movimiento Regular"}}) {
    // Positions are relative to FRA-MOV: the tops are 0, 24 and 48, and the last button ends at
    // 68, inside the frame's height of 72.
    auto& b = add<OptionButton>(n, {2, o, 160, 20}, "FRA-MOV");
    b.setCaption(caption);
    b.setEnabled(false);
    o += 24;
  }

  rotulo("lblNiif", {512, 218, 160, 17}, "NIIF").setFont({"Arial", 9, true});
  marca("chkEsfa", {512, 244, 180, 20}, "ESFA",
        "Marque si el Comprobante identifica las transacciones ESFA")
      .setEnabled(false);

  rotulo("CmStatic4", {324, 324, 300, 17}, "Datos Resolución DIAN").setFont({"Arial", 9, true});
  // Creates the boxes that kResolucion names, so it has to come before the loop that disables
  // them. Both ends of the number range share the row at 460, which is why the upper box is
  // narrower.
  cajasResolucion({.rotulo = 324,
                   .anchoRotulo = 150,
                   .numero = {480, 348, 220, 21},
                   .prefijo = {480, 376, 70, 21},
                   .fecha = {480, 404, 110, 21},
                   .vence = {480, 432, 110, 21},
                   .desde = {480, 460, 110, 21},
                   .rotuloHasta = {596, 462, 36, 17},
                   .hasta = {634, 460, 66, 21},
                   .clave = {480, 508, 220, 21},
                   .envio = {480, 536, 110, 21},
                   .mascaraEnvio = "ZZZZZZZZZZZ9"});
  // The heading CmStatic4 is spared here, but VALIDAR_CHKCXP does include it from its first run.
  for (const char* n : kResolucion)
    if (std::string_view(n) != "CmStatic4") get<Control>(n).setEnabled(false);
  aspecto("CmShape3", false);
  aspecto("ShNiif", false);
  aspecto("CmShape4", false);

  eventosComunes();
  // The rule only reads the tick and sets states from it, so running it on both focus and click
  // does no harm.
  on("ChkCtb", Event::GotFocus, &FRMMAECOM::VALIDAR_CHKCTB);
  on("ChkCtb", Event::Click, &FRMMAECOM::VALIDAR_CHKCTB);
  // VALIDAR_CHKCXP answers to Chkfedsop, the support-document tick, and not to ChkCxP as its name
  // suggests.
  on("Chkfedsop", Event::Click, &FRMMAECOM::VALIDAR_CHKCXP);
}

// The accounting standard of the session: "NIIF" hides the synchronisation
// and shows the ESFA panel.
void FRMMAECOM::alAbrir() {
  // The match is on all five characters, trailing blank included; "NIIF" without the blank would
  // count as a session of another standard.
  const bool niif = linkageEmpresa().tipo_ctb.str() == "NIIF ";
  check("ChkSyncNiif").setVisible(!niif);
  for (const char* n : {"ShNiif", "lblNiif", "chkEsfa"}) get<Control>(n).setVisible(niif);
}

// Any letter other than S, C or M, or an empty column, selects nothing here and leaves the buttons
// as they were.
void FRMMAECOM::mostrarPropio(const data::Recordset& rs) {
  const std::string mov = rs["com_ctb_mov"].str();
  if (mov == "S") option("OptSaldo").setValue(true);
  if (mov == "C") option("OptCierre").setValue(true);
  if (mov == "M") option("OptMov").setValue(true);
}

// The counterpart of mostrarPropio. A letter is always written, even with ChkCtb unticked, and M
// is the fallback: with neither OptSaldo nor OptCierre chosen, the record is saved as regular
// movement.
void FRMMAECOM::valoresPropios(std::vector<std::pair<std::string, data::Value>>& v) {
  v.emplace_back("com_ctb_mov", option("OptSaldo").value()    ? "S"
                                : option("OptCierre").value() ? "C"
                                                              : "M");
}

// Brings both panels into line with the ticks as they now stand, without waiting for the user to
// click either box.
void FRMMAECOM::mostrado() {
  VALIDAR_CHKCTB();
  VALIDAR_CHKCXP();
}

// Unticking greys the three options but does not clear them, so the chosen one is kept and still
// saved by valoresPropios.
void FRMMAECOM::VALIDAR_CHKCTB() {
  const bool on = check("ChkCtb").value() == 1;
  aspecto("CmShape3", on);
  for (const char* n : {"CmStatic3", "OptSaldo", "OptCierre", "OptMov"})
    get<Control>(n).setEnabled(on);
}

// Enables or greys the whole resolution panel from Chkfedsop. Text already typed stays in the
// boxes when the tick is removed.
void FRMMAECOM::VALIDAR_CHKCXP() {
  const bool on = check("Chkfedsop").value() == 1;
  aspecto("CmShape4", on);
  for (const char* n : kResolucion) get<Control>(n).setEnabled(on);
  // An enabled box borrows the colour of TXT-NOM, which this rule never changes, and a disabled
  // one blends into CmShape4. The shape's colour is read after the call to aspecto, so any change
  // made there is picked up.
  for (const char* n : kCajasResolucion)
    text(n).setBackColor(on ? text("TXT-NOM").backColor() : shape("CmShape4").backColor());
  for (const char* n : {"TXT-FECRES", "TXT-FECVEN"})
    get<Control>(n).setBackColor(on ? text("TXT-NOM").backColor() : shape("CmShape4").backColor());
}

}  // namespace teskal::masters
