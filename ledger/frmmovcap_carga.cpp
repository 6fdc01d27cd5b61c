// A stored voucher turned into a capture, for change ("M") or as a copy
// ("C"): its header into the form, then each line into the work rows and the
// grid. A change keeps the voucher's id and year in the work header, and
// each line its stored line id, so that saving rewrites that voucher.
#include <string>

#include "common/forms/db_error_message.h"
#include "common/forms/db_error_record.h"
#include "common/forms/item_fijo.h"
#include "common/records/capture_records.h"
#include "common/session/session_records.h"
#include "ledger/frmmovcap.h"
#include "ledger/frmmovcap_celdas.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/forms/controls.h"
#include "platform/forms/grid.h"
#include "platform/records/fields.h"

namespace teskal::ledger {

using namespace forms;
using namespace celdas;

namespace {

int bandera(const data::Field& f) { return static_cast<int>(f.int64()); }

}  // namespace

void FRMMOVCAP::MODIFICAR_MOVIMIENTO() {
  LINKAGE_FRMMOVCAP_T& linkage = linkageFrmmovcap();
  const bool copia = linkage.modo.str() == "C";
  const int ano = std::stoi(fecha_.substr(0, 4));
  const auto id = static_cast<std::int64_t>(linkage.id.value());
  Grid& g = grid("TABMOVCTB");
  try {
    data::Recordset rs(conexion_, "CALL sp_lista_regmov(?, ?)", {ano, id});
    if (!rs.eof()) {
      modulo_ = records::Text<5>(rs["mov_origen"].str()).trimmed();
      const std::string tipo = records::Text<5>(rs["mov_tipo"].str()).str();
      const std::string numero = records::Text<18>(rs["mov_num"].str()).trimmed();
      const std::string fecha = anoPrimero(rs["mov_fec"].str());

      ComboBox& cbo = combo("CboCom");
      for (int i = 0; i < cbo.listCount(); ++i) {
        const std::string& item = cbo.list(i);
        if (item.substr(0, 5) != tipo) continue;
        cbo.setListIndex(i);
        const char flag = common::parteItem(item, 70, 1)[0];
        const bool tecleado = flag == '0';
        label("LBL-NUM").setEnabled(tecleado);
        text("TxtNum").setEnabled(tecleado);
        text("TxtNum").setTransparent(!tecleado);
        check("ChkNumAuto").setValue(tecleado ? 0 : 1);
        break;
      }
      if (!copia) text("TxtNum").setText(numero);
      fecha_ = fecha.substr(0, 4) + fecha.substr(5, 2) + fecha.substr(8, 2);
      text("TXTANO").setValue(std::stoi(fecha_.substr(0, 4)));
      text("TXTMES").setValue(std::stoi(fecha_.substr(4, 2)));
      text("TXTDIA").setValue(std::stoi(fecha_.substr(6, 2)));
      if (copia) {
        for (const char* n : {"TXTANO", "TXTMES"}) {
          text(n).setEnabled(true);
          text(n).setReadOnly(false);
          text(n).setTransparent(false);
          text(n).setForeColor(cbo.foreColor());
        }
        // The day made editable, opaque; its tab stop as the opening left it.
        TextBox& dia = text("TXTDIA");
        dia.setEnabled(true);
        dia.setReadOnly(false);
        dia.setTransparent(false);
      } else {
        // The year and month stay as the opening left them: a change may move
        // the voucher within its year, and saving refuses another year.
        cbo.setEnabled(false);
        text("TxtNum").setEnabled(false);
        // Read-only in the year's colour, as the opening locks a given day;
        // its background and tab stop stay as they are.
        text("TXTDIA").setReadOnly(true);
        text("TXTDIA").setForeColor(text("TXTANO").foreColor());
      }
      crearCabecera(copia ? 0 : id, copia ? 0 : ano);

      for (; !rs.eof(); rs.moveNext()) {
        const int ter = bandera(rs["puc_ter"]), doc = bandera(rs["puc_doc"]),
                  bp = bandera(rs["puc_bp"]), bco = bandera(rs["puc_tipo_banco"]);
        Linea l;
        l.cuenta = records::Text<20>(rs["lmov_cta"].str()).trimmed();
        records::Digits<14> nit;
        nit = rs["lmov_ter"].decimal();
        l.tercero = static_cast<std::int64_t>(nit.value());
        l.terceroVisible = ter == 1;
        l.sucursal = rs["lmov_suc"].str();
        l.centro = rs["lmov_cen"].str();
        l.proyecto = rs["lmov_proy"].str();
        l.concepto = rs["lmov_concepto"].str();
        l.debito = rs["lmov_debito"].decimal();
        l.credito = rs["lmov_credito"].decimal();
        l.siDoc = doc;
        l.docTipo = rs["ldoc_tipdoc"].str();
        l.docNum = rs["ldoc_num"].str();
        l.docFecha = anoPrimero(rs["ldoc_vence"].str());
        l.siBas = bp;
        l.base = rs["lbas_base"].decimal();
        l.porcentaje = rs["lbas_por"].decimal();
        l.siBco = bco;
        l.bcoTipo = rs["lbco_tipo"].str();
        l.bcoNum = rs["lbco_num"].str();
        l.bcoFecha = anoPrimero(rs["lbco_fec"].str());
        l.idLineaGuardada = copia ? 0 : rs["lmov_id"].int64();

        anterior_.cuenta = l.cuenta;
        anterior_.tercero = l.tercero;
        anterior_.sucursal = l.sucursal;
        anterior_.centro = l.centro;
        anterior_.proyecto = l.proyecto;
        anterior_.concepto = l.concepto;
        anterior_.valor = l.debito > Decimal() ? l.debito : l.credito;

        // The grid row first: a work line that fails leaves it without its
        // "ID Tmp", and the save, which reads the work rows, takes nothing of it.
        const int fila = g.rows();
        g.setRows(fila + 1);
        escribirFila(fila, l, true);
        g.setValue(fila, 21, Decimal(l.idLineaGuardada));
        g.setValue(fila, 17, Decimal(guardarLineaTmp(capturaId(), l)));
        CALCULA_TOTAL_COMP();
      }
    }
  } catch (const data::DbError& e) {
    // What was done stays: the header, the rows and work lines written, the
    // totals as last computed; a copy stays a copy.
    common::reportDbErrorWithRecord({}, "", e);
    return;
  }
  if (copia) linkage.modo = "N";
}

}  // namespace teskal::ledger
