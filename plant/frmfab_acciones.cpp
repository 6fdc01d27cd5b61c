// The desk's actions on the selected voucher, in the year of its listed
// date: delete and annul (each one unit of work through the document kernel,
// with the accounting voucher it posted), print and production labels.
#include <optional>
#include <string>
#include <vector>

#include "common/comprobante/comprobante_contable.h"
#include "common/comprobante/periodo_contable.h"
#include "common/documento/documento_inventario.h"
#include "common/forms/db_error_message.h"
#include "common/report/imprimir_documento.h"
#include "common/report/report_launcher.h"
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "plant/frmfab.h"
#include "plant/impprodetiq.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/unit_of_work.h"
#include "platform/data/year.h"
#include "platform/forms/backend.h"
#include "platform/objects/object.h"

namespace teskal::plant {

using namespace forms;

namespace {

constexpr const char* kTitulo = "Teskal - Valida Movimiento Inventarios";
constexpr const char* kBloqueado = "PERIODO BLOQUEADO";

// A refusal of the action: its text, nothing changed.
struct Rechazo {
  std::string texto;
};

int anoDe(const std::string& fecha) {
  try {
    return std::stoi(fecha.substr(0, 4));
  } catch (const std::exception&) {
    return 0;
  }
}

int fechaNumero(const std::string& fecha) {
  if (fecha.size() < 10) return 0;
  try {
    return std::stoi(fecha.substr(0, 4) + fecha.substr(5, 2) + fecha.substr(8, 2));
  } catch (const std::exception&) {
    return 0;
  }
}

}  // namespace

long long FRMFAB::idDeTxtId() {
  try {
    return std::stoll(common::recortar(text("TxtId").text()));
  } catch (const std::exception&) {
    return 0;
  }
}

bool FRMFAB::haySeleccion() {
  const long long id = idDeTxtId();
  if (id > 0 && id == seleccion_.id && anoDe(seleccion_.fecha) > 0) return true;
  msgBox("Debe Seleccionar un Comprobante", kTitulo, estilo_);
  return false;
}

bool FRMFAB::confirmar(const std::string& pregunta) {
  estilo_ = mb::kYesNo + mb::kQuestion;
  return msgBox(pregunta, kTitulo, estilo_) == mb::kYes;
}

namespace {

// The production voucher may change: it must be in an open month. The
// header stays locked until the action ends. Empty when it is gone: the
// kernel has no document to change.
struct Cabeza {
  bool fabricado = false;
  std::string tipo, numero;
};

std::optional<Cabeza> comprobarCabeza(data::Connection& conn, std::uint32_t empresa, int ano,
                                      long long id) {
  data::Recordset rs(conn,
                     data::substituteYear("SELECT cab_estado, cab_tip, cab_num, "
                                          "DATE_FORMAT(cab_fec, '%Y%m%d') AS f "
                                          "FROM movinv_cab_YYYY WHERE empresa = ? AND cab_id = ? "
                                          "FOR UPDATE",
                                          ano),
                     {empresa, id});
  if (rs.eof()) return std::nullopt;
  if (common::periodoContable(conn, empresa, static_cast<int>(rs["f"].int64())) !=
      common::Periodo::Abierto)
    throw Rechazo{kBloqueado};
  return Cabeza{common::recortar(rs["cab_estado"].str()) == "Fabrica", rs["cab_tip"].str(),
                rs["cab_num"].str()};
}

}  // namespace

bool FRMFAB::cambiarComprobante(const char* pregunta, const char* metodo, bool anular) {
  if (!haySeleccion()) return false;
  if (!confirmar(pregunta)) return false;
  const Seleccion s = seleccion_;
  const auto empresa = static_cast<std::uint32_t>(linkageEmpresa().codigo.value());
  const int ano = anoDe(s.fecha);
  const std::string usuario = linkageUsuario().usuario.trimmed();
  try {
    data::runUnitOfWork(conexion_, [&](data::Transaction& tx) {
      // A voucher already gone deletes nothing and its row leaves the list;
      // an annulment still annuls its accounting vouchers, named by the
      // listed type and number, its blanks packed away, then lists again.
      const auto cabeza = comprobarCabeza(conexion_, empresa, ano, s.id);
      if (!cabeza) {
        if (anular) {
          std::string numero = s.numero;
          std::erase(numero, ' ');
          common::anularComprobante(tx,
                                    {.empresa = empresa,
                                     .ano = ano,
                                     .origenId = static_cast<std::uint64_t>(s.id),
                                     .tipo = common::recortar(s.tipo),
                                     .numero = numero},
                                    usuario);
        }
        return;
      }
      if (anular && cabeza->fabricado) {
        // A voucher already made keeps its state; the accounting vouchers of
        // its type and number are annulled all the same.
        common::anularComprobante(tx,
                                  {.empresa = empresa,
                                   .ano = ano,
                                   .origenId = static_cast<std::uint64_t>(s.id),
                                   .tipo = cabeza->tipo,
                                   .numero = cabeza->numero},
                                  usuario);
        return;
      }
      std::string paso;
      const common::DocumentoInventario d =
          common::documentoDelEscritorio(empresa, ano, static_cast<std::uint32_t>(s.id), usuario);
      if (anular)
        common::anularDocumento(tx, d, paso);
      else
        common::eliminarDocumento(tx, d, paso);
    });
  } catch (const Rechazo& r) {
    estilo_ = mb::kCritical;
    msgBox(r.texto, kTitulo, estilo_);
    return false;
  } catch (const common::ComprobanteRechazado& r) {
    // The kernel's refusal (an accepted electronic document, a right, a
    // state it will not change), in its own words.
    estilo_ = mb::kCritical;
    msgBox(r.what(), kTitulo, estilo_);
    return false;
  } catch (const data::DbError& e) {
    common::reportDbError(metodo, e);
    estilo_ = mb::kCritical;
    return false;
  }
  return true;
}

void FRMFAB::ELIMINAR_COMPROBANTE() {
  const long long id = seleccion_.id;
  if (!cambiarComprobante("Está seguro de querer eliminar el comprobante seleccionado ? Una vez "
                          "aceptado no hay retroceso.",
                          "ELIMINAR-COMPROBANTE", false))
    return;
  auto& tab = grid("TAB-MOVINV");
  for (int r = 1; r < tab.rows(); ++r)
    if (tab.value(r, 4).toInt64() == id) {
      tab.removeRow(r);
      break;
    }
}

void FRMFAB::ANULA_COMPROBANTE() {
  if (cambiarComprobante("Está seguro de querer Anular el comprobante seleccionado ? Una vez "
                         "aceptado no hay retroceso.",
                         "ANULA-COMPROBANTE", true))
    MOSTRAR_MOVINV();
}

// The print and the labels check no selection: after a listing they act on
// the last row listed.
void FRMFAB::IMPRIMIR_COMPROBANTE() {
  const Seleccion& s = seleccion_;
  records::Text<5> tipo(s.tipo);
  records::Text<18> numero(s.numero);
  records::Digits<8> fecha;
  fecha = static_cast<unsigned long long>(fechaNumero(s.fecha));
  // The id goes as TxtId holds it, blank (0) after a listing; the print
  // methods do not read it.
  records::Digits<11> id;
  id = static_cast<unsigned long long>(idDeTxtId());
  records::Text<256> kwd;
  const char* metodo = clase_ == "EDP" ? "IMPPRODEDP" : "IMPPRODODP";
  auto objeto = objects::create("PRINTKIT.CLSIMPDOC");
  if (!objeto || !objeto->hasMethod(metodo)) {
    msgBox(std::string("No existe ") + metodo + " en PRINTKIT.CLSIMPDOC", kTitulo, mb::kCritical);
    return;
  }
  try {
    objeto->invoke(metodo, {conexionAdo().texto, linkageEmpresa().codigo, tipo, numero, fecha,
                            common::argumentoLogo(common::Logo::Ruta), id, kwd});
  } catch (const objects::ObjectError& e) {
    msgBox(e.what(), kTitulo, mb::kCritical);
    return;
  }
  // "KWX " and the path through the form's control, looked at no more: a
  // blank path starts the program with no file.
  common::iniciarProgramaReportes(kwd.str(), common::porControl(get<DataExchange>("CmDDE1")));
}

// Nothing listed since the desk opened: year 0000, whose tables the routine
// does not find.
void FRMFAB::imprimirEtiquetas() {
  records::Digits<4> ano;
  ano = static_cast<unsigned long long>(anoDe(seleccion_.fecha));
  records::Digits<11> id;
  id = static_cast<unsigned long long>(seleccion_.id);
  records::Text<256> ruta;
  const EtiquetasResultado r =
      IMPPRODETIQ(conexionAdo().texto, linkageEmpresa().codigo, ano, id, ruta);
  // The routine's own failure is told (a year without its tables without a
  // word), and the program starts all the same on what the file holds.
  if (r.estado == EtiquetasResultado::Estado::Fallo)
    msgBox(r.mensaje, "Teskal - Valida Base de Datos", mb::kCritical);
  // "KWX " and the path through the form's control, looked at no more: a
  // blank path starts the program with no file.
  common::iniciarProgramaReportes(ruta.str(), common::porControl(get<DataExchange>("CmDDE1")));
}

}  // namespace teskal::plant
