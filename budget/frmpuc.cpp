/*
 * Lists one company's chart of accounts for a year with check boxes and copies the marked ones
 * into tmp_presupuesto. Opening takes company and year from the session records, and
 * CARGAR_LISTA_PUC fills the list box and cuentas_ in step, so the list index leads from a mark to
 * its account. mascaraCuenta cuts each code into levels for both the list and the stored row. The
 * save replaces the rows of its own run and company in one unit.
 */
#include "budget/frmpuc.h"

#include <algorithm>

#include "budget/budget_records.h"
#include "common/forms/db_error_message.h"
#include "common/forms/pictures.h"
#include "common/session/abrir_conexion.h"
#include "common/session/session_records.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/unit_of_work.h"
#include "platform/records/fields.h"

namespace teskal::budget {

using namespace forms;

// Each digit of desc is the length of the next group: 510506 with 1122 gives "5 1 05 06 " and
// level 4. A 0 or a blank ends the description; standing first, it gives an empty mask and level
// 0.
CodigoNivel mascaraCuenta(const std::string& cod, const std::string& desc) {
  CodigoNivel r;
  std::size_t leido = 0;
  for (std::size_t i = 0; i < desc.size() && i < 20; ++i) {
    const char d = desc[i];
    if (d == '0' || d == ' ') break;
    if (d < '1' || d > '9') {
      // Any other character in first place returns the code uncut; later on it only ends the
      // cutting, and the groups so far stay.
      if (i == 0) return {cod, 0};
      break;
    }
    r.nivel = static_cast<int>(i) + 1;
    const std::size_t n = static_cast<std::size_t>(d - '0');
    // substr throws when its start lies beyond the end, hence the test. A code that runs out still
    // gets the blank and the level: 51 with 112 gives level 3.
    r.mascara += (leido < cod.size() ? cod.substr(leido, n) : std::string());
    r.mascara += ' ';
    leido += n;
  }
  // Ten groups of two make 30 characters with their blanks and are cut to 20, while nivel stays
  // 10.
  if (r.mascara.size() > 20) r.mascara.resize(20);
  return r;
}

FRMPUC::FRMPUC() : Form("FRMPUC") {
  setCaption("Plan de Cuentas de la compañía");
  setIcon("ICO-PRESUP");
  setSize(640, 520);
  add<Frame>("CmGroup1", {8, 40, 620, 430})
      .setCaption("Marque las cuentas a incluir en el presupuesto");
  auto& lista = add<ListBox>("LstPuc", {16, 60, 604, 400});
  lista.setMultiSelect(true);
  lista.setCheckBoxes(true);
  add<Label>("CmStatic1", {8, 12, 90, 20}).setCaption("Año del PUC");
  add<Label>("lblano", {100, 12, 60, 20});
  auto& crear = add<CommandButton>("CMD-CREAR", {500, 476, 120, 30});
  crear.setToolTip("Presione para crear las cuentas marcadas");
  crear.setPicture(common::picture("aceptar.png"));

  on(Event::Opened, &FRMPUC::abrir);
  on(Event::Closed, [this] { conexion_.close(); });
  on("CMD-CREAR", Event::Click, &FRMPUC::PROCESO_ADICIONAR_CUENTAS);
}

void FRMPUC::abrir() {
  empresa_ = static_cast<std::uint32_t>(linkageEmpresa().codigo.value());
  ano_ = static_cast<int>(linkagePucAno().ano.value());
  label("lblano").setCaption(std::to_string(ano_));
  if (!common::abrirConexion(*this, conexion_)) return;
  // A failed list closes the form, whereas a failed save leaves it open with its marks.
  if (!CARGAR_LISTA_PUC()) close();
}

bool FRMPUC::CARGAR_LISTA_PUC() {
  auto& lista = list("LstPuc");
  lista.clear();
  cuentas_.clear();
  try {
    data::Recordset rs(conexion_,
                       "SELECT puc_cod, puc_nom, puc_desc, puc_nat, puc_ma FROM mae_puc "
                       "WHERE empresa = ? AND puc_ano = ?",
                       {empresa_, ano_});
    for (; !rs.eof(); rs.moveNext()) {
      Cuenta c{rs["puc_cod"].str(), rs["puc_nom"].str(), rs["puc_desc"].str(),
               rs["puc_nat"].str(), rs["puc_ma"].str(),  {}};
      c.codigo = mascaraCuenta(c.cod, c.desc);
      lista.addItem(records::Text<20>(c.codigo.mascara).str() + c.nombre);
      cuentas_.push_back(std::move(c));
    }
  } catch (const data::DbError& e) {
    common::reportDbError("CARGAR-LISTA-PUC", e);
    return false;
  }
  return true;
}

void FRMPUC::PROCESO_ADICIONAR_CUENTAS() {
  const std::string corrida = linkagePucAno().corrida.trimmed();
  const auto& lista = list("LstPuc");
  try {
    data::runUnitOfWork(conexion_, [&](data::Transaction&) {
      // Inside the unit, a failed insert brings the run's earlier pick back. With nothing marked
      // the delete stands alone and the run is left without rows.
      conexion_.execute("DELETE FROM tmp_presupuesto WHERE tmpp_corrida = ? AND tmpp_empresa = ?",
                        {corrida, empresa_});
      // The list index is stored as tmpp_orden, so the rows keep the list's order with gaps: marks
      // 1 and 4 store 1 and 4.
      for (int i = 0; i < lista.listCount(); ++i) {
        if (!lista.selected(i)) continue;
        const auto& c = cuentas_[static_cast<std::size_t>(i)];
        // The picked name goes without apostrophes, each a blank. The texts
        // go blank-filled to their line's widths; the work table keeps the
        // name's first 100 characters.
        std::string nombre = records::Text<100>(c.nombre).str();
        std::replace(nombre.begin(), nombre.end(), '\'', ' ');
        conexion_.execute(
            "INSERT INTO tmp_presupuesto (tmpp_corrida, tmpp_empresa, tmpp_ano, tmpp_orden, "
            "tmpp_mskcod, tmpp_nom, tmpp_cod, tmpp_desc, tmpp_nat, tmpp_ma, tmpp_nivel) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {corrida, empresa_, ano_, i, records::Text<20>(c.codigo.mascara).str(), nombre,
             records::Text<20>(c.cod).str(), records::Text<20>(c.desc).str(),
             records::Text<3>(c.nat).str(), records::Text<3>(c.ma).str(), c.codigo.nivel});
      }
    });
  } catch (const data::DbError& e) {
    common::reportDbError("ADICIONAR-CUENTAS", e);
    return;
  }
  close();
}

}  // namespace teskal::budget
