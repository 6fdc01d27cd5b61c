#pragma once
// What the receivables' balances in TeskalPOS's form (TESCXCSALDO,
// cartera_saldos_punto_venta.cpp) take from its tree: the edited columns of
// their records, the company record, the cut-off panel's values and the run
// of one routine call through the report core.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "common/report/informe_comun.h"
#include "platform/data/value.h"
#include "platform/records/decimal.h"
#include "reporting/panel_informes.h"
#include "reporting/ventas/consulta_punto_venta.h"

namespace teskal::reporting {

inline constexpr const char* kSepTes = "¬";

// An amount in 22 characters, signed, two decimals, "*" when its whole part
// passes fourteen digits.
std::string montoTes(const Decimal& v);
// A third party id in 20 characters with commas, "0" for none.
std::string nitTes(const Decimal& v);
// Days as their magnitude's last five digits, and the due mark: "V " when
// past due, "xV" when the days print in fewer than five digits, else blank.
std::string diasTes(std::int64_t dias);
std::string marcaTes(std::int64_t dias);
// A text cut or blank-filled to its width, by characters.
std::string anchoTes(const std::string& s, std::size_t ancho);

// The company text: the name and the text after it, trailing blanks removed.
std::string empresaTes();

// The panel of the cut-off reports: the cut-off date (DTPicker1), the account
// range, the link kind's entry, the order and the company kind's days basis.
struct CarteraTes {
  std::string corte, ano;
  std::string cuentaIni, cuentaFin;
  bool conCuentas = false;
  std::string tipTer;  // the chosen entry, 125 characters
  bool porCodigo = true;
  bool desdeEmision = false;  // the company kind "Tavrelline"
};
CarteraTes leerCarteraTes(PanelInformes& p);

// The receivables' balances (TESCXCSALDO) at a cut-off date: every line of a
// receivable account (chart flag puc_tipo_cxc of the line's year) of
// 'Activo' vouchers of the cut-off's year dated up to it, with or without a
// control document, one row per account, third party and document, with its
// balance (debits less credits), zero balances left out. The sales document
// of the control document gives the branch, centre, project, zone and
// seller, read once per document so its lines are never counted twice.
// A NULL filter is no filter; `terceros` holds the ids typed, each compared
// as given with the line's third party, none for every one; `vinculo` a link
// kind's name.
struct FiltrosSaldoCxcTes {
  data::Value empresa, corte, cuentaIni, cuentaFin, vinculo;
  std::vector<std::string> terceros;
  data::Value suc, cen, proy, zon, ven;
  bool porCodigo = true;
  bool desdeEmision = false;  // days from the issue date, else from the due date
};
// The statement ("YYYY" where the year goes) and its values in order.
std::pair<std::string, std::vector<data::Value>> sentenciaSaldoCxcTes(const FiltrosSaldoCxcTes& f);

// One report: the statement opened on the panel's connection with the
// year put in, `escribir` given the rows when there are any; no rows end
// silently. `metodo` is METODO-ERROR for the run; empty: left as it was.
bool correrTes(
    PanelInformes& p, const char* metodo, const std::string& plantilla, const std::string& sql,
    const std::vector<data::Value>& valores, const std::string& ano,
    const std::function<std::size_t(common::ArchivoInforme&, ConsultaVentas&)>& escribir);

}  // namespace teskal::reporting
