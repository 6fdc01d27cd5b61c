// REPORTE-MOV-AUXSUC: the auxiliary by account and branch, with opening,
// lines with their running balance and closing of each group.
#include <cstdint>

#include "common/session/session_records.h"
#include "platform/forms/backend.h"
#include "platform/forms/controls.h"
#include "reporting/contabilidad/auxiliares.h"
#include "reporting/contabilidad/movimientos.h"
#include "reporting/formato_informe.h"
#include "reporting/panel_informes.h"

namespace teskal::reporting {
namespace {

// Folds only A to Z; accented letters and other bytes pass through as they are. The string is
// taken by value, so ctaIni and ctaFin keep their own case for the heading after their folded
// copies go to the query.
std::string minusculas(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

}  // namespace

// Validates the third-party list before anything else, then lets ejecutarInforme run the lambda
// that queries and writes. A non-numeric entry shows its message and returns false before the
// report starts. The lambda returns the number of rows it read; heading and title records are not
// counted.
bool reporteMovAuxSuc(PanelInformes& f) {
  const MarcoMovimiento& marco = marcoMovimiento("REPORTE-MOV-AUXSUC");
  const PeriodoInforme periodo = leerPeriodo(f);
  const std::string txtTer = enAncho(f.text("TxtTer").text(), 500);
  if (const std::string malo = terceroNoNumerico(txtTer); !malo.empty()) {
    forms::msgBox("El tercero " + malo + " no es un número de identificación válido",
                  "Teskal - Valida Reportes", forms::mb::kCritical);
    return false;
  }
  std::string filtro = condicionTerceros(txtTer, EntradasNoNumericas::Rechazar).texto;
  // An empty condition goes to the procedure as a single blank, not as an empty string; a real one
  // is lower-cased and closed with a blank.
  filtro = filtro.empty() ? " " : minusculas(filtro + " ");
  const std::string cierre = f.check("ChkCierre").value() == 0 ? "n" : "s";
  const std::string ctaIni = enAncho(f.text("TxtCtaIni").text(), 20);
  const std::string ctaFin = enAncho(f.text("TxtCtaFin").text(), 20);
  // Kept wide because the heading prints the whole text of the choice, while the procedure
  // receives only its first five characters.
  const std::string sucursal = enAncho(f.combo("CboSuc").text(), 125);
  auto& campos = camposInformes();

  Informe informe = informeMovimiento(marco);
  informe.reloj =
      common::Informe::Reloj::trasElNombre;  // after the run's name and period, before the routine
  // This report's trap opens the connection again on a general failure the
  // server reports (its status read in nine digits, -147467259), untold, and
  // goes on.
  informe.pasaPorAlto = [&f](const data::DbError& e) {
    // The remainder drops the tenth digit and keeps the sign: -2147467259 and -147467259 both
    // leave -147467259, so a status read either way matches. Client-side errors are excluded
    // first, and reconectar runs only once both tests hold; its result decides whether the error
    // is passed over.
    constexpr std::int32_t kNueveDigitos = 1'000'000'000;
    return !e.isClientKind() && e.status() % kNueveDigitos == data::kStatusFailed % kNueveDigitos &&
           f.reconectar();
  };
  return ejecutarInforme(f, informe, [&](ArchivoInforme& a) -> std::size_t {
    campos.metodoError = "OpenRS";
    data::Recordset rs;
    rs.openForwardOnly(
        f.conexion(), "call sp_reporte_auxsuc(?, ?, ?, ?, ?, ?, ?, ?)",
        {linkageEmpresa().codigo.value(), periodo.inicial, periodo.final_, minusculas(ctaIni),
         minusculas(ctaFin), minusculas(enAncho(sucursal, 5)), cierre, filtro});
    // Leaves before the heading is written, so a query without rows adds no records.
    if (rs.eof()) return 0;
    // Notes the column's name in the shared metodoError before reading it, so if the read throws,
    // the field already names the column at fault. Read columns through this helper to keep that
    // true.
    auto campo = [&](const char* nombre) {
      campos.metodoError = nombre;
      return rs[nombre];
    };
    // Starting values meant to differ from the first row, so that row opens a group and gets its
    // title record.
    std::string cuentaPrevia = enAncho("ZZZZZ", 20);
    std::string sucursalPrevia = "ZZZZZ";
    Decimal saldo, totalDebito, totalCredito;
    std::size_t filas = 0;
    bool encabezado = false;
    for (; !rs.eof(); ++filas) {
      const std::string cuenta = campo("tmp_cta").str(20);
      const std::string nomCuenta = campo("tmp_nom_cta").str(100);
      const std::string suc = campo("tmp_suc").str(5);
      const std::string nomSuc = campo("tmp_nom_suc").str(100);
      const std::string cen = campo("tmp_cen").str(5);
      const std::string nomCen = campo("tmp_nom_cen").str(100);
      const std::string tipo = campo("tmp_tipo").str(5);
      const std::string num = campo("tmp_num").str(20);
      const std::string fec = campo("tmp_fec").str(10);
      // The sign and decimals go, the lowest 18 digits stay and zeros fill the left: 900123456
      // becomes 000000000900123456. Cutting before padding matters, since the pad length is
      // unsigned and would wrap on a longer number.
      std::string nit = campo("tmp_nit").decimal().abs().toString(0);
      if (nit.size() > 18) nit.erase(0, nit.size() - 18);
      nit.insert(0, 18 - nit.size(), '0');
      const std::string nomNit = campo("tmp_nom_nit").str(100);
      const std::string concepto = campo("tmp_concepto").str(100);
      const Decimal debito = campo("tmp_deb").decimal();
      const Decimal credito = campo("tmp_cre").decimal();
      const Decimal sal = campo("tmp_sal").decimal();
      // Written once, after the first row's columns have all been read, so a failure in that row
      // leaves no heading behind.
      if (!encabezado) {
        DatosEncabezado datos;
        datos.cuentaInicial = ctaIni;
        datos.cuentaFinal = ctaFin;
        escribirEncabezado(a, marco, periodo, datos);
        a.escribir(RegistroInforme()
                       .agregar("|sucursal|")
                       .agregar(sucursal.find_first_not_of(' ') == std::string::npos
                                    ? std::string("** Todas **")
                                    : sucursal)
                       .agregar("|"));
        encabezado = true;
      }
      // Each row is compared only with the one before it, so the procedure must deliver the rows
      // grouped by account and branch. A group that came back later would get a second title and
      // start again from zero.
      if (cuenta != cuentaPrevia || suc != sucursalPrevia) {
        a.escribir(RegistroInforme()
                       .agregar("|titcta|")
                       .agregar(cuenta)
                       .agregar("|")
                       .agregar(nomCuenta)
                       .agregar("|")
                       .agregar(suc)
                       .agregar("|")
                       .agregar(nomSuc)
                       .agregar("|"));
        cuentaPrevia = cuenta;
        sucursalPrevia = suc;
        saldo = totalDebito = totalCredito = Decimal();
      }
      // Added before the row's kind is known, so the amounts on the opening and closing rows also
      // enter the group's totals.
      totalDebito += debito;
      totalCredito += credito;
      const bool final_ = concepto == enAncho("Saldo Final", 100);
      const std::string seccion = concepto == enAncho("Saldo Anterior", 100) ? "|detalsa|"
                                  : final_                                   ? "|detalsf|"
                                                                             : "|detalle|";
      std::string mostradoDebito = montoMostrado(debito);
      std::string mostradoCredito = montoMostrado(credito);
      std::string mostradoSaldo;
      // The closing row prints the totals gathered here but takes its balance from the procedure,
      // leaving saldo alone. In other rows tmp_sal is a movement to accumulate: an opening of 100
      // followed by 50 and -30 shows 100, 150 and 120.
      if (final_) {
        mostradoDebito = montoMostrado(totalDebito);
        mostradoCredito = montoMostrado(totalCredito);
        mostradoSaldo = saldoMostrado(sal);
      } else {
        saldo += sal;
        mostradoSaldo = saldoMostrado(saldo);
      }
      a.escribir(RegistroInforme()
                     .agregar(seccion)
                     .agregar(tipo)
                     .agregar("|")
                     .agregar(num)
                     .agregar("|")
                     .agregar(fec)
                     .agregar("|")
                     .agregar(nit)
                     .agregar("|")
                     .agregar(enAncho(nomNit, 35))
                     .agregar("|")
                     .agregar(enAncho(concepto, 35))
                     .agregar("|")
                     .agregar(mostradoDebito)
                     .agregar("|")
                     .agregar(mostradoCredito)
                     .agregar("|")
                     .agregar(mostradoSaldo)
                     .agregar("|")
                     .agregar(cen)
                     .agregar("|")
                     .agregar(nomCen)
                     .agregar("|"));
      // Replaces the last column's name, so a failure while advancing is not put down to
      // tmp_nom_cen.
      campos.metodoError = "NoveNext";
      filaSiguiente(rs);
    }
    return filas;
  });
}

}  // namespace teskal::reporting
