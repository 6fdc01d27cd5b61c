// EMAIL-COMPROPAGO: the payslips of the selected settlement (all employees,
// those of a cost centre, or one) by mail. Per employee: its data file, the
// PDF by KWX2PDF (waited for and checked), then MAILRELAY, which mails it
// with the company's mail settings of the year; the password reaches it in
// its environment only. An employee without address, or whose conversion or
// mail failed, is skipped and named in the closing message.
#include <chrono>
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

namespace teskal::payroll {

using namespace forms;
namespace fs = std::filesystem;

namespace {

constexpr const char* kValidaInformacion = "TeskalERP - Valida información";
constexpr const char* kValidaProceso = "TeskalERP - Valida Proceso";
constexpr std::chrono::milliseconds kEspera = std::chrono::seconds(120);

struct Correo {
  std::string host, puerto, usuario, clave;
};

bool correr(common::fe::Programa programa, const std::vector<std::string>& args,
            const std::vector<std::pair<std::string, std::string>>& entorno = {}) {
  return common::fe::correrExterno(common::fe::externo(programa), args, kEspera, entorno).corrida ==
         common::fe::Corrida::Hecha;
}

struct Empleado {
  std::uint64_t nit = 0;
  std::string nombre;
  std::string correo;
  std::vector<std::string> lineas;
};

}  // namespace

void FRMNOM::progreso(const std::string& texto) {
  auto& estado = label("lblestadoproc");
  estado.setCaption(texto);
  estado.setVisible(true);
}

void FRMNOM::EMAIL_COMPROPAGO() {
  const auto l = liquidacionElegida();
  if (!l) return;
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
                       {empresa_, l->ano});
    // Without the year's row the run goes on with the settings blank.
    if (!rs.eof()) {
      correo.host = rs["mail_host"].str();
      correo.puerto = rs["mail_port"].str();
      correo.usuario = rs["mail_usr"].str();
      guardada = rs["mail_pwd"].str();
    }
    const auto clave =
        guardada.empty() ? std::optional<std::string>(std::string()) : os::openSecret(guardada);
    if (!clave) {
      msgBox(
          "La clave del correo de nómina no se puede leer en esta instalación; regístrela "
          "de nuevo",
          kValidaProceso, mb::kCritical);
      return;
    }
    correo.clave = *clave;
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

  std::vector<std::string> omitidos;
  // One employee's payslip: its data file, its PDF, its mail.
  const auto entregar = [&](const Empleado& e) {
    const std::string id = common::fe::digitos(e.nit, 18);
    const std::string quien = id + " " + e.nombre;
    progreso("Preparando comprobante de pago");
    const std::string base = "NOM" + common::fe::digitos(l->id, 11) + id;
    const fs::path kwd = carpetaKwd / (base + ".KWD");
    const fs::path pdf = carpetaPdf / (base + ".PDF");
    std::error_code ec;
    fs::remove(kwd, ec);
    fs::remove(pdf, ec);
    common::ArchivoInforme archivo;
    std::string error;
    bool escrito = archivo.crear(kwd, {.ancho = 700}, error);
    if (escrito) {
      archivo.linea(plantilla);
      for (const std::string& linea : e.lineas) archivo.linea(linea);
      escrito = archivo.terminar(error);
    }
    progreso("Creando PDF comprobante de pago " + id);
    if (!escrito || !correr(common::fe::Programa::Kwx2pdf, {kwd.string(), pdf.string()}) ||
        fs::file_size(pdf, ec) == 0 || ec) {
      omitidos.push_back(quien + ": no se pudo crear el PDF");
      return;
    }
    progreso("Entregando comprobante de pago " + id);
    if (!correr(common::fe::Programa::Mailrelay,
                {"mailnom", correo.host, correo.puerto, correo.usuario, "", e.correo, soporte,
                 base + ".PDF", pdf.string()},
                conClave))
      omitidos.push_back(quien + ": no se pudo enviar el correo");
  };

  {
    // The hourglass from the first payslip row on.
    std::optional<BusyPointer> ocupado;
    // The rows of one employee come together: the first row of the next one
    // hands over the payslip before it, so a failure while reading leaves
    // the payslips already handed over.
    std::optional<Empleado> actual;
    try {
      data::Recordset rs(conexion_, "CALL sp_reporte_nom_compropago(?, ?, ?, ?)",
                         {empresa_, l->id, linkageNomCentro().centro.trimmed(),
                          static_cast<std::int64_t>(linkageModPago().empleado.value())});
      if (!rs.eof()) ocupado.emplace();
      for (; !rs.eof(); rs.moveNext()) {
        const auto nit = static_cast<std::uint64_t>(rs["det_nitempl"].int64());
        if (!actual || actual->nit != nit) {
          if (actual) entregar(*actual);
          actual = Empleado{nit, rs["det_nomempl"].str(), rs["TER_EMAIL"].str(), {}};
          auto& c = actual->correo;
          c.erase(c.find_last_not_of(' ') + 1);
        }
        actual->lineas.push_back(rs["nom_lin"].str());
      }
    } catch (const data::DbError& e) {
      common::reportDbError("OpenRS", e);
      return;
    }
    if (actual) entregar(*actual);
  }
  label("lblestadoproc").setVisible(false);
  if (omitidos.empty()) return;
  std::string texto = "No se enviaron estos comprobantes de pago:";
  for (const std::string& o : omitidos) texto += "\n" + o;
  msgBox(texto, kValidaProceso, mb::kExclamation);
}

}  // namespace teskal::payroll
