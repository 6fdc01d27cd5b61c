// The state panel of the production monitor: the family's states in fifteen
// slots, the colours of the order lines by state, and the lines of one state
// shown or hidden.
#include <algorithm>
#include <string>
#include <vector>

#include "common/forms/db_error_message.h"
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "plant/frmmonitor.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/forms/backend.h"

namespace teskal::plant {

using namespace forms;

namespace {

std::string slotEstado(const char* prefijo, int n) { return prefijo + std::to_string(n); }

}  // namespace

void FRMMONITOR::MOSTRAR_ESTADOS() {
  codEstadoBoton_.fill(kSinEstado);
  for (int n = 1; n <= kSlots; ++n) {
    auto& b = button(slotEstado("cmdEst", n));
    b.setCaption(std::to_string(kSinEstado));
    b.setVisible(false);
    b.setEnabled(true);
    auto& c = check(slotEstado("chkEst", n));
    c.setVisible(false);
    c.setEnabled(true);
  }
  try {
    struct Estado {
      long long cod;
      std::string nombre, inout, combo;
      long long col, colFont, hab;
    };
    std::vector<Estado> estados;
    {
      data::Recordset rs(
          conexion_,
          "SELECT e.estp_cod, e.estp_nom, e.estp_col, e.estp_col_font, e.estp_inout, (SELECT "
          "COUNT(*) FROM mae_produccion_estadosusr u WHERE u.estpf_cod = e.estp_cod AND "
          "u.estpf_usr = ?) AS estp_hab FROM mae_produccion_estados e JOIN "
          "mae_produccion_estadosfam f ON f.empresa = e.empresa AND f.estpf_cod = e.estp_cod "
          "WHERE e.empresa = ? AND f.estpf_fam = ? ORDER BY e.estp_cod LIMIT 15",
          {linkageUsuario().usuario.trimmed(),
           static_cast<long long>(linkageEmpresa().codigo.value()), codFamilia_});
      for (; !rs.eof(); rs.moveNext())
        estados.push_back({rs["estp_cod"].int64(), rs["estp_nom"].str(), rs["estp_inout"].str(), "",
                           rs["estp_col"].int64(), rs["estp_col_font"].int64(),
                           rs["estp_hab"].int64()});
    }
    // Each state's list of values, joined with commas from its rows read in
    // the table's order; matched on the state code alone.
    if (!estados.empty()) {
      std::string sql =
          "SELECT estpf_cod, estpf_valcbo FROM mae_produccion_estadosfamcbo WHERE estpf_cod IN (";
      std::vector<data::Value> codigos;
      for (const Estado& e : estados) {
        sql += codigos.empty() ? "?" : ", ?";
        codigos.emplace_back(e.cod);
      }
      sql += ") ORDER BY estpf_cod, estpf_codfam, estpf_codcbo, estpf_valcbo";
      data::Recordset rs;
      rs.open(conexion_, sql, codigos);
      for (; !rs.eof(); rs.moveNext())
        for (Estado& e : estados)
          if (e.cod == rs["estpf_cod"].int64())
            e.combo += (e.combo.empty() ? "" : ",") + rs["estpf_valcbo"].str();
    }
    for (int n = 1; n <= static_cast<int>(estados.size()) && n <= kSlots; ++n) {
      const Estado& st = estados[n - 1];
      const long long cod = st.cod;
      codEstadoBoton_[n - 1] = cod;
      auto& b = button(slotEstado("cmdEst", n));
      auto& c = check(slotEstado("chkEst", n));
      b.setCaption(std::to_string(cod));
      c.setCaption(st.nombre);
      b.setVisible(true);
      c.setVisible(true);
      label(slotEstado("EstCbo", n)).setCaption(common::primeros(st.combo, 100));
      text(slotEstado("TxtMP", n)).setText(st.inout);
      if (st.hab == 0) {
        // Not followed by this user: its lines stay hidden and its box untouchable.
        b.setEnabled(false);
        c.setEnabled(false);
        continue;
      }
      const int fondo = fromBgr(st.col);
      c.setBackColor(fondo);
      c.setForeColor(fromBgr(st.colFont));
      b.setBackColor(fondo);
      b.setForeColor(fondo);
    }
  } catch (const data::DbError& e) {
    common::reportDbError("MOSTRAR-ESTADOS", e);
  }
}

// The line's colours are those of its state's slot, the grid's own when no
// slot holds it; a line of a state the user does not follow is hidden.
void FRMMONITOR::COLOREAR_FILA(int fila) {
  auto& tab = grid("TABMOV");
  const long long estado = estadoDeTexto(tab.textMatrix(fila, kColEstado));
  int fondo = tab.backColor(), letra = tab.foreColor();
  bool ocultar = !button("cmdEst1").enabled();
  const auto it = std::find(codEstadoBoton_.begin(), codEstadoBoton_.end(), estado);
  if (it != codEstadoBoton_.end()) {
    const int n = static_cast<int>(it - codEstadoBoton_.begin()) + 1;
    const auto& b = button(slotEstado("cmdEst", n));
    fondo = b.backColor();
    letra = check(slotEstado("chkEst", n)).foreColor();
    ocultar = !b.enabled();
  }
  for (int c = 0; c < kColPintadas; ++c) {
    tab.setCellBackColor(fila, c, fondo);
    tab.setCellForeColor(fila, c, letra);
  }
  if (ocultar) tab.setRowHidden(fila, true);
  // The painting leaves the grid's current cell on the header.
  tab.setRowCol(0, 0);
}

void FRMMONITOR::porEstado(long long estado, bool mostrar) {
  auto& tab = grid("TABMOV");
  for (int r = 1; r < tab.rows(); ++r)
    if (estadoDeTexto(tab.textMatrix(r, kColEstado)) == estado) tab.setRowHidden(r, !mostrar);
}

void FRMMONITOR::clicEstado(int n) {
  const long long estado = estadoDeTexto(button(slotEstado("cmdEst", n)).caption()) % 1000000000;
  porEstado(estado, check(slotEstado("chkEst", n)).value() == 1);
}

// The button ticks or unticks its slot's box, whose click shows or hides.
void FRMMONITOR::clicBotonEstado(int n) {
  auto& c = check(slotEstado("chkEst", n));
  c.setValue(c.value() == 1 ? 0 : 1);
}

}  // namespace teskal::plant
