#include "plant/frmverped.h"

#include <filesystem>
#include <string>
#include <tuple>

#include "common/forms/db_error_message.h"
#include "common/forms/image_bank.h"
#include "common/forms/open_form.h"
#include "common/records/production_records.h"
#include "common/session/session_records.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/year.h"
#include "platform/forms/backend.h"
#include "platform/os/paths.h"

namespace teskal::plant {

using namespace forms;

namespace {

constexpr int kAltoLinea = 250;  // grid units a line of an answer takes

}  // namespace

FRMVERPED::FRMVERPED() : Form("FRMVERPED") {
  setCaption("Información para Producción");
  setSize(820, 600);
  add<Label>("CmStatic1", {10, 8, 800, 24}).setCaption("DETALLES DEL PEDIDO");
  label("CmStatic1").setAlignment(Align::Center);
  add<Frame>("FraText", {10, 36, 400, 300}).setCaption(" Comentarios y Detalles ");
  auto& tab = add<Grid>("TABTEXT", {8, 20, 384, 272}, "FraText");
  tab.setCols(3);
  tab.setFixedRows(0);
  tab.setRows(0);
  tab.setEditable(true);  // its edit event (below) answers every edit
  tab.setColHidden(0, true);
  tab.setColWidth(1, 2000);
  tab.setColWidth(2, 3600);
  add<Frame>("FraFot1", {418, 36, 192, 300}).setCaption(" Primera Fotografía de Referencia ");
  add<Image>("ImgFot1", {8, 20, 176, 272}, "FraFot1").setStretch(true);
  add<Frame>("FraFot2", {618, 36, 192, 300}).setCaption(" Segunda Fotografía de Referencia ");
  add<Image>("ImgFot2", {8, 20, 176, 272}, "FraFot2").setStretch(true);
  add<Frame>("FraEnt", {10, 344, 800, 240}).setCaption("Información para la entrega");
  int top = 20;
  for (const auto& [lbl, txt, titulo] : {std::tuple{"LblCli", "TxtCli", "Cliente "},
                                         {"LblEmp", "TxtEmp", "Empresa Entrega"},
                                         {"LblContacto", "TxtContacto", "Contacto"},
                                         {"LblDir", "TxtDir", "Dirección"},
                                         {"LblTel", "TxtTel", "Teléfono"},
                                         {"LblCiu", "TxtCiu", "Ciudad"},
                                         {"LblFec", "TxtFec", "Fecha Entrega"},
                                         {"LblComenta", "TxtComenta", "Comentarios"}}) {
    add<Label>(lbl, {10, top + 2, 120, 17}, "FraEnt").setCaption(titulo);
    add<TextBox>(txt, {136, top, 650, 21}, "FraEnt").setReadOnly(true);
    top += 26;
  }
  on(Event::Opened, &FRMVERPED::abrir);
  on(Event::Closed, [this] {
    conexion_.close();
    banco_.close();
  });
  on("ImgFot1", Event::DblClick, [this] { verFoto("ImgFot1"); });
  on("ImgFot2", Event::DblClick, [this] { verFoto("ImgFot2"); });
  // The grid's edit event answers every edit with its flag set: nothing is
  // typed into the details.
  on("TABTEXT", Event::BeforeEdit, [](EventArgs& a) { a.cancel = true; });
}

void FRMVERPED::abrir() {
  const auto& pedido = linkageVerPedido();
  ano_ = static_cast<int>(pedido.ano.value());
  cabId_ = static_cast<long long>(pedido.cabId.value());
  detId_ = static_cast<long long>(pedido.detId.value());
  // Each connection is a step of its own: one passed over leaves the other
  // to be opened, and what needs it fails, or is passed over, in its turn.
  try {
    banco_.open(conexionImg().texto.trimmed());
  } catch (const data::DbError& e) {
    if (!sigue("Conecta al Servidor", e)) return;
  }
  try {
    conexion_.open(conexionAdo().texto.trimmed());
  } catch (const data::DbError& e) {
    if (!sigue("Conecta al Servidor", e)) return;
  }
  // A failure told ends the opening: what comes after it stays unloaded.
  if (detalles() && fotografias()) entrega();
}

// A server warning (code word 1) and a table that does not exist show
// nothing, and the opening goes on with its next step.
bool FRMVERPED::sigue(const char* paso, const data::DbError& e) {
  constexpr common::DbErrorReport kInforme{
      .passOverCode1 = true, .silentMissingTable = true, .passOverFailedStatus = true};
  return common::reportDbError(kInforme, paso, e) != common::DbErrorCourse::Shown;
}

// A year that names no tables (one a table name may not carry) is read as a
// table that does not exist: the step passes over it.
bool FRMVERPED::hayTablas() const { return ano_ >= 1900 && ano_ <= 9999; }

bool FRMVERPED::detalles() {
  if (!hayTablas()) return true;
  try {
    data::Recordset rs(
        conexion_,
        data::substituteYear(
            "SELECT l.lot_famp1_id AS id, f.titulo, f.lineas, CASE f.tipo "
            "WHEN 'T' THEN l.lot_famp1_texto WHEN 'K' THEN IF(l.lot_famp1_check = 1, 'Si', 'No') "
            "WHEN 'C' THEN l.lot_famp1_combo ELSE '' END AS valor "
            "FROM movinv_lot_YYYY l JOIN mae_prod_famp1 f ON l.lot_famp1_id = f.id "
            "WHERE l.det_id = ? ORDER BY l.lot_id",
            ano_),
        {detId_});
    auto& tab = grid("TABTEXT");
    if (!rs.eof()) tab.setRows(0);
    for (; !rs.eof(); rs.moveNext()) {
      const int fila = tab.rows();
      tab.setRows(fila + 1);
      tab.setValue(fila, 0, Decimal(rs["id"].int64()));
      tab.setTextMatrix(fila, 1, rs["titulo"].str());
      tab.setTextMatrix(fila, 2, rs["valor"].str());
      tab.setRowHeight(fila, static_cast<int>(rs["lineas"].int64()) * kAltoLinea);
    }
  } catch (const data::DbError& e) {
    return sigue("Detalles", e);
  }
  return true;
}

bool FRMVERPED::fotografias() {
  if (!hayTablas()) return true;
  try {
    data::Recordset rs(
        conexion_,
        data::substituteYear("SELECT lot_famp1_tip, lot_famp1_idimg FROM movinv_lot_YYYY WHERE "
                             "lot_famp1_id = 0 AND det_id = ? AND "
                             "lot_famp1_idimg > 0 ORDER BY lot_id",
                             ano_),
        {detId_});
    const std::filesystem::path carpeta = os::getEnv("TEMP");
    for (; !rs.eof(); rs.moveNext()) {
      const std::string tipo = rs["lot_famp1_tip"].str();
      const char* imagen = tipo == "1" ? "ImgFot1" : tipo == "2" ? "ImgFot2" : nullptr;
      if (!imagen) continue;
      // An id the image bank does not hold shows no picture.
      const auto archivo = common::exportImage(
          banco_, carpeta, static_cast<std::uint32_t>(rs["lot_famp1_idimg"].int64()),
          common::ImageBankFailure::Thrown);
      get<Image>(imagen).setPicture(archivo.empty() ? std::string() : archivo.string());
    }
  } catch (const data::DbError& e) {
    return sigue("Fotografias", e);
  }
  return true;
}

bool FRMVERPED::entrega() {
  if (!hayTablas()) return true;
  try {
    data::Recordset rs(
        conexion_,
        data::substituteYear(
            "SELECT IFNULL(t.TER_NOMBRE, '') AS TxtCli, e.ena_emp AS TxtEmp, "
            "e.ena_nom AS TxtContacto, e.ena_dir AS TxtDir, e.ena_tel AS TxtTel, "
            "e.ena_ciu AS TxtCiu, CONCAT(DATE_FORMAT(e.ena_fec, '%Y/%m/%d'), ' ', e.ena_hor) "
            "AS TxtFec, "
            "e.ena_com AS TxtComenta FROM movinv_ent_YYYY e "
            "JOIN movinv_cab_YYYY c ON c.cab_id = e.cab_id "
            "LEFT OUTER JOIN vterceros t ON t.TER_NIT = c.cab_nit WHERE c.cab_id = ? "
            "ORDER BY e.ena_id LIMIT 1",
            ano_),
        {cabId_});
    if (rs.eof()) return true;
    for (const char* c :
         {"TxtCli", "TxtEmp", "TxtContacto", "TxtDir", "TxtTel", "TxtCiu", "TxtFec", "TxtComenta"})
      text(c).setText(rs[c].str());
  } catch (const data::DbError& e) {
    return sigue("Entrega", e);
  }
  return true;
}

void FRMVERPED::verFoto(const char* imagen) {
  linkageFoto().ruta = get<Image>(imagen).picture();
  common::callForm(*this, "FRMFOTO");
}

}  // namespace teskal::plant
