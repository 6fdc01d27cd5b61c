// EMAIL-COMPROPAGO: the payslips of the selected settlement (all employees,
// those of a cost centre, or one) by mail. Per employee: its data file, the
// PDF by KWX2PDF, then MAILRELAY, which mails it with the company's mail
// settings of the year; the password reaches it in its environment only.
// Both are started through EJECUTAR-EXE, whose run returns when the program
// has ended: the mailer reads the PDF the converter has written. The run
// ends without a closing message.
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "common/fe/programas.h"
#include "common/forms/db_error_message.h"
#include "common/report/informe_comun.h"
#include "common/session/session_records.h"
#include "payroll/frmnom.h"
#include "payroll/payroll_records.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/forms/backend.h"
#include "platform/os/installation_settings.h"
#include "platform/os/paths.h"
#include "platform/os/secret_box.h"
#include "platform/records/fields.h"

namespace teskal::payroll {

using namespace forms;
namespace fs = std::filesystem;

namespace {

constexpr const char* kValidaInformacion = "TeskalERP - Valida información";
constexpr std::size_t kLargoComando = 8192;  // the form's command-line text

// A setting kept in its field's width and used up to its last non-blank.
template <std::size_t N>
std::string campo(const std::string& valor) {
  return records::Text<N>(valor).trimmed();
}

// Characters of a UTF-8 text.
std::size_t largo(std::string_view t) {
  std::size_t n = 0;
  for (unsigned char c : t) n += (c & 0xC0) != 0x80;
  return n;
}

// The first `n` characters of a UTF-8 text.
std::string cortar(const std::string& t, std::size_t n) {
  std::size_t i = 0;
  for (; i < t.size(); ++i)
    if ((static_cast<unsigned char>(t[i]) & 0xC0) != 0x80 && n-- == 0) break;
  return t.substr(0, i);
}

struct Correo {
  std::string host, puerto, usuario, clave;
};

}  // namespace

void FRMNOM::progreso(const std::string& texto) {
  auto& estado = label("lblestadoproc");
  estado.setCaption(texto);
  estado.setVisible(true);
}

void FRMNOM::EMAIL_COMPROPAGO() {
  // The settlement is TxtId's number (its integer part, 11 digits) and its
  // year the one of the settlement row selected last.
  const auto numero = Decimal::parse(text("TxtId").text());
  const std::uint64_t liquidacion =
      numero
          ? static_cast<std::uint64_t>(std::llabs(numero->truncate(0).toInt64())) % 100000000000ULL
          : 0;
  if (msgBox("Desea continuar con el proceso ?", kValidaInformacion, mb::kYesNo + mb::kQuestion) !=
      mb::kYes)
    return;
  progreso("Generando comprobantes de pago a PDF");
  // Whichever way the run ends, the banner goes.
  struct Banner {
    FRMNOM& f;
    ~Banner() { f.label("lblestadoproc").setVisible(false); }
  } banner{*this};
  Correo correo;
  std::string guardada;  // the stored password, sealed
  try {
    data::Recordset rs(conexion_,
                       "SELECT mail_host, mail_port, mail_usr, mail_pwd FROM nom_fijos WHERE "
                       "empresa = ? AND ano = ?",
                       {empresa_, anoSel_});
    // Without the year's row the run goes on with the settings blank.
    if (!rs.eof()) {
      correo.host = campo<100>(rs["mail_host"].str());
      correo.puerto = campo<5>(rs["mail_port"].str());
      correo.usuario = campo<150>(rs["mail_usr"].str());
      guardada = rs["mail_pwd"].str();
    }
    // A password this installation cannot open goes as an empty one, as a
    // blank setting does.
    if (!guardada.empty()) correo.clave = campo<50>(os::openSecret(guardada).value_or(""));
  } catch (const data::DbError& e) {
    common::reportDbError("OpenRS", e);
    return;
  }

  std::error_code carpetas;
  os::makeSharedTempFolders(carpetas);  // made at company choice; again if removed since
  const fs::path carpetaKwd = os::sharedTempFolder("teskalkwx");
  const fs::path carpetaPdf = os::sharedTempFolder("teskalpdf");
  const std::string plantilla =
      "TEMPLATE=" + (os::programFolder() / "REPORTES" / "NOMCOMPROPAGO.KWX").string();
  const std::string soporte = os::installationSetting("NOMINA-BUZON-SOPORTE").value_or("");
  const std::vector<std::pair<std::string, std::string>> conClave = {
      {"TESKAL_MAIL_PASSWORD", correo.clave}};

  // The payslip being written: its data file is made at the employee's
  // first row, and every row is written as it is read.
  struct Actual {
    std::uint64_t nit = 0;
    std::string correo, base, nombrePdf, rutaPdf;
    fs::path kwd, pdf;
    std::optional<common::ArchivoInforme> archivo;
  };
  // Finishing an employee: its data file closed, the PDF made, then the
  // mail. What the two programs answer is not looked at; the next employee
  // follows.
  const auto entregar = [&](Actual& e) {
    std::string error;
    if (e.archivo) e.archivo->terminar(error);
    e.archivo.reset();
    const std::string id = common::fe::digitos(e.nit, 18);
    progreso("Creando PDF comprobante de pago " + id);
    comando_ = {common::fe::externo(common::fe::Programa::Kwx2pdf),
                "KWX2PDF.EXE ",
                {{"", e.kwd.string()}, {", ", e.pdf.string()}},
                {}};
    EJECUTAR_EXE();
    progreso("Entregando comprobante de pago " + id);
    // The password's place keeps its quotes, empty: the value is in the
    // mailer's environment.
    comando_.programa = common::fe::externo(common::fe::Programa::Mailrelay);
    comando_.cabeza = "java -jar MAILRELAY.jar";
    comando_.partes.clear();
    for (const std::string& v : {std::string("mailnom"), correo.host, correo.puerto, correo.usuario,
                                 std::string(), e.correo, soporte, e.nombrePdf, e.rutaPdf})
      comando_.partes.push_back({" ", v, true});
    comando_.entorno = conClave;
    EJECUTAR_EXE();
  };

  {
    // The hourglass from the first payslip row on.
    std::optional<BusyPointer> ocupado;
    // The rows of one employee come together: the first row of the next one
    // hands over the payslip before it, so a failure while reading leaves
    // the payslips already handed over.
    std::optional<Actual> actual;
    try {
      data::Recordset rs(conexion_, "CALL sp_reporte_nom_compropago(?, ?, ?, ?)",
                         {empresa_, liquidacion, linkageNomCentro().centro.trimmed(),
                          static_cast<std::int64_t>(linkageModPago().empleado.value())});
      if (!rs.eof()) ocupado.emplace();
      for (; !rs.eof(); rs.moveNext()) {
        const auto nit = static_cast<std::uint64_t>(rs["det_nitempl"].int64());
        const std::string email = rs["TER_EMAIL"].str();
        const std::string linea = rs["nom_lin"].str();
        if (!actual || actual->nit != nit) {
          if (actual) entregar(*actual);
          actual.emplace();
          actual->nit = nit;
          progreso("Preparando comprobante de pago");
          actual->base =
              "NOM" + common::fe::digitos(liquidacion, 11) + common::fe::digitos(nit, 18);
          actual->kwd = carpetaKwd / (actual->base + ".KWD");
          actual->pdf = carpetaPdf / (actual->base + ".PDF");
          actual->nombrePdf = actual->base + ".PDF";
          actual->rutaPdf = actual->pdf.string();
          // A file of the same name is written again.
          std::error_code ec;
          fs::remove(actual->kwd, ec);
          std::string error;
          actual->archivo.emplace();
          if (actual->archivo->crear(actual->kwd, {.ancho = 700}, error))
            actual->archivo->linea(plantilla);
          else
            actual->archivo.reset();
          actual->correo = campo<100>(email);
        }
        if (actual->archivo) actual->archivo->linea(linea);
      }
      // The last employee is finished with the rows still open; only then
      // the pointer goes back and the rows are closed.
      if (actual) entregar(*actual);
      ocupado.reset();
    } catch (const data::DbError& e) {
      common::reportDbError("OpenRS", e);
      return;
    }
  }
}

void FRMNOM::EJECUTAR_EXE() {
  // The parts as the line would write them, quoted where they are, one
  // after the other: the part the line's end falls in is cut there, and
  // those after it are left out.
  std::vector<std::string> argumentos;
  std::size_t usado = largo(comando_.cabeza);
  for (const ParteComando& p : comando_.partes) {
    usado += largo(p.separador) + (p.comillas ? 1 : 0);
    if (usado >= kLargoComando) break;
    const std::string valor = cortar(p.valor, kLargoComando - usado);
    argumentos.push_back(valor);
    if (valor.size() < p.valor.size()) break;
    usado += largo(valor) + (p.comillas ? 1 : 0);
  }
  const auto fin =
      common::fe::correrExterno(comando_.programa, argumentos, std::nullopt, comando_.entorno);
  resultadoExe_ = fin.corrida == common::fe::Corrida::Hecha ? 0 : fin.codigo;
}

}  // namespace teskal::payroll
