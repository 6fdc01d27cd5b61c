#pragma once
// The credits reports: the credits granted with their policy and guarantees,
// the people bound to them and the shareholders' credit movements.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "reporting/listados/listados.h"

namespace teskal::reporting {

// The credits granted in the range of DTPicker1 and DTPicker2 with their
// policy and guarantees (CREDOTORGADOS), and the people bound to them
// (CREDTERCEROS), the debtor and each co-debtor a line.
bool reporteCredOtorgados(PanelInformes& f);
bool reporteCredTerceros(PanelInformes& f);
// A whole amount in `ancho` digits with leading zeros, its cents dropped and
// the digits that do not fit lost on the left.
std::string cifrasCredito(const Decimal& v, std::size_t ancho);
std::string sentenciaCreditosOtorgados(bool porCodigo);
std::string sentenciaCreditosTerceros(bool porCodigo);
// The range of DTPicker1 and DTPicker2 into the shared from and to dates,
// the year of the first into ANO-INFORME; the dates are not compared.
std::pair<std::string, std::string> rangoCreditos(PanelInformes& f);
// "|EMPRESA|", the name, "|", the tax id (20), "-", the check digit, "|",
// the two dates, each followed by "|".
RegistroInforme registroEmpresaCreditos(const std::string& desde, const std::string& hasta);

// The shareholders' credit movements of the range (CREDACCIONISTAS), as
// sp_reporte_cred_accionistas answers them: a heading, the movements and a
// total of the shares for each shareholder.
bool reporteCredAccionistas(PanelInformes& f);

// Registers the family's procedures in the core.
void registrarCreditos();

}  // namespace teskal::reporting
