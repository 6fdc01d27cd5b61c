#include "masters/organizacion/frmpucleg.h"

#include <string>
#include <vector>

#include "common/forms/db_error_message.h"
#include "common/forms/item_fijo.h"
#include "common/forms/pictures.h"
#include "common/records/lookup_records.h"
#include "common/session/abrir_conexion.h"
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/unit_of_work.h"
#include "platform/forms/backend.h"
#include "platform/records/fields.h"

using namespace teskal;
using namespace teskal::forms;
using common::parteItem;

namespace {

// Blanks of a code or mask as the chart keeps them: "0".
std::string ceros(std::string s) {
  for (char& c : s)
    if (c == ' ') c = '0';
  return s;
}

using common::sinBlancosFinales;

}  // namespace

FRMPUCLEG::FRMPUCLEG() : Form("FRMPUCLEG") {
  setCaption("PUC Estándar");
  setSize(720, 520);
  setResizable(false);
  setBackColor(0xF0F0F0);
  add<Image>("CmImage1", {0, 0, 720, 60});
  add<Frame>("CmGroup1", {10, 70, 700, 360})
      .setCaption(" Plan Unico de Cuentas para Comerciantes ");
  auto& lista = add<ListBox>("LstPuc", {10, 22, 680, 328}, "CmGroup1");
  lista.setCheckBoxes(true);
  lista.setFont({"Courier New", 9, false});
  add<Label>("CmStatic1", {10, 448, 160, 20}).setCaption("Año del PUC de Destino");
  auto& ano = add<Label>("lblano", {175, 448, 60, 20});
  ano.setFont({"Arial", 10, true});
  auto& crear = add<PictureButton>("CMD-CREAR", {640, 440, 60, 60});
  crear.setPictures(common::picture("mae_pucleg.png"));
  crear.setToolTip("Presione para crear las cuentas marcadas");

  on(Event::Opened, &FRMPUCLEG::abrir);
  on(Event::Closed, [this] { conexion_.close(); });
  on("CMD-CREAR", Event::Click, &FRMPUCLEG::PROCESO_ADICIONAR_CUENTAS);
}

void FRMPUCLEG::abrir() {
  if (!common::abrirConexion(*this, conexion_)) return;
  label("lblano").setCaption(std::to_string(linkagePucAno().ano.value()));
  CARGAR_LISTA_PUC();
}

// One item per account: its record of code (20), name (150), mask (20),
// nature, level, group and section (3 each) and the third-party flag (4
// digits), run together; the creation reads the fields back from it.
void FRMPUCLEG::CARGAR_LISTA_PUC() {
  const bool pcga = linkageEmpresa().tipo_ctb.str() == "PCGA ";
  auto& lista = list("LstPuc");
  try {
    data::Recordset rs(conexion_, std::string("SELECT * FROM ") +
                                      (pcga ? "ref_puc_com" : "ref_puc_niif") +
                                      " ORDER BY puc_cod");
    for (; !rs.eof(); rs.moveNext()) {
      records::Digits<4> ter;
      ter = rs["puc_ter"].int64();
      lista.addItem(rs["puc_cod"].str(20) + rs["puc_nom"].str(150) + rs["puc_desc"].str(20) +
                    rs["puc_nat"].str(3) + rs["puc_ma"].str(3) + rs["puc_gru"].str(3) +
                    rs["puc_gyp"].str(3) + ter.str());
    }
  } catch (const data::DbError& e) {
    common::reportDbError("Carga Lista PUC", e);
  }
}

void FRMPUCLEG::PROCESO_ADICIONAR_CUENTAS() {
  auto& lista = list("LstPuc");
  const auto empresa = static_cast<std::int64_t>(linkageEmpresa().codigo.value());
  const auto ano = static_cast<std::int64_t>(linkagePucAno().ano.value());
  try {
    data::runUnitOfWork(conexion_, [&](data::Transaction&) {
      for (int i = 0; i < lista.listCount(); ++i) {
        if (!lista.selected(i)) continue;
        const std::string& item = lista.list(i);
        const std::string nombre = sinBlancosFinales(parteItem(item, 21, 150));
        records::Digits<4> ter;
        ter = parteItem(item, 203, 4);
        conexion_.execute(
            "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom, puc_ctbnal, puc_desc, "
            "puc_nat, puc_ma, puc_gru, puc_grugyp, puc_ter) VALUES (?, ?, ?, ?, 1, ?, ?, ?, ?, ?, "
            "?) ON DUPLICATE KEY UPDATE puc_nom = ?",
            {empresa, ano, ceros(parteItem(item, 1, 20)), nombre, ceros(parteItem(item, 171, 20)),
             sinBlancosFinales(parteItem(item, 191, 3)), sinBlancosFinales(parteItem(item, 194, 3)),
             sinBlancosFinales(parteItem(item, 197, 3)), sinBlancosFinales(parteItem(item, 200, 3)),
             static_cast<std::int64_t>(ter.value()), nombre});
      }
    });
  } catch (const data::DbError& e) {
    // Nothing was written: the marks stay for another try.
    common::reportDbError("Adiciona Cuentas", e);
    return;
  }
  close();
}
