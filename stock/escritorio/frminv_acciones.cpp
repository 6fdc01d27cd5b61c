// The desk's voucher actions: new, open, delete, annul, print, labels and the
// reversal of a consignment legalisation.
#include <string>
#include <string_view>
#include <vector>

#include "common/documento/documento_inventario.h"
#include "common/forms/db_error_message.h"
#include "common/forms/open_form.h"
#include "common/records/capture_records.h"
#include "common/report/report_launcher.h"
#include "common/session/session_records.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/unit_of_work.h"
#include "platform/forms/backend.h"
#include "platform/objects/object.h"
#include "stock/escritorio/frminv.h"

namespace teskal::stock {

using namespace forms;

namespace {

constexpr const char* kTitulo = "Teskal - Valida Movimiento Inventarios";
constexpr const char* kSinSeleccion = "Debe Seleccionar un Comprobante";

struct Forma {
  const char* clase;
  const char* forma;
};
constexpr Forma kCapturas[] = {{"COM", "FRMCOMPRA"}, {"DCM", "FRMDEVCOMPR"}, {"ENT", "FRMENTRADA"},
                               {"SAL", "FRMSALIDA"}, {"FIS", "FRMFISICO"},   {"KIT", "FRMKIT"}};

bool confirmar(const std::string& pregunta) {
  return msgBox(pregunta, kTitulo, mb::kYesNo + mb::kQuestion) == mb::kYes;
}

// A print method or routine called by name; one not built yet answers as a
// form not in this version does. The report program then shows the file,
// started by the desk's control with "KWX " and the whole path, a blank
// one too, looked at no more.
void imprimir(const Form& desk, std::string_view clase, std::string_view metodo,
              const objects::Args& args, const records::Text<256>& ruta) {
  auto objeto = objects::create(clase);
  if (!objeto || !objeto->hasMethod(metodo)) {
    OpenResult r;
    r.status = OpenResult::Status::NoForm;
    r.message = "No existe " + std::string(metodo) + " en " + std::string(clase);
    common::reportOpenFailure(r);
    return;
  }
  try {
    objeto->invoke(metodo, args);
  } catch (const objects::ObjectError& e) {
    msgBox(e.what(), kTitulo, mb::kCritical);
    return;
  }
  common::iniciarProgramaReportes(ruta.str(), common::porControl(desk.get<DataExchange>("CmDDE1")));
}

}  // namespace

FRMINV::Seleccion FRMINV::seleccionada() {
  Seleccion s;
  const auto& tabinv = grid("tabinv");
  s.fila = tabinv.row();
  if (s.fila >= 1 && s.fila < tabinv.rows()) {
    s.id = tabinv.value(s.fila, 6).toInt64();
    s.fecha = tabinv.textMatrix(s.fila, 3).substr(0, 10);
    s.tipo = tabinv.textMatrix(s.fila, 1).substr(0, 5);
    s.numero = tabinv.textMatrix(s.fila, 2);
    s.numero.erase(0, s.numero.find_first_not_of(' '));
  } else {
    s.fila = 0;
  }
  text("TxtId").setText(std::to_string(s.id));
  return s;
}

void FRMINV::pedirNuevo() {
  auto& orden = linkageFrmmovcap();
  orden.modo = "N";
  orden.id = 0;
  if (menu("mnuFecSys").checked()) orden.fecha = valorHoy();
}

void FRMINV::nuevo() {
  pedirNuevo();
  for (const auto& c : kCapturas) {
    if (clase_ != c.clase) continue;
    if (clase_ == "FIS") linkageFisico().id = 0;
    common::callForm(*this, c.forma);
    return;
  }
}

// The File menu's New opens the capture of purchases and of other entries
// as the button does, naming the library; it opens nothing for the other
// classes.
void FRMINV::nuevoDelMenu() {
  if (clase_ != "COM" && clase_ != "ENT") return;
  pedirNuevo();
  common::callForm(*this, clase_ == "COM" ? "FRMCOMPRA" : "FRMENTRADA", "STOCKDESK.DLL");
}

void FRMINV::MODIFICAR_COMPROBANTE() {
  const Seleccion s = seleccionada();
  if (s.id <= 0) {
    msgBox("Debe Seleccionar un Comprobante para edición", kTitulo, mb::kCritical);
    return;
  }
  if (clase_ != "FIS") return;
  linkageFisico().id = s.id;
  common::callForm(*this, "FRMFISICO");
}

FRMINV::Seleccion FRMINV::elegida(const char* pregunta) {
  const Seleccion s = seleccionada();
  if (s.id <= 0) {
    msgBox(kSinSeleccion, kTitulo, mb::kExclamation);
    return {};
  }
  if (pregunta && !confirmar(pregunta)) return {};
  return s;
}

void FRMINV::ELIMINAR_COMPROBANTE() {
  if (!pictureButton("CMD-BORRAR").enabled()) return;
  const Seleccion s = elegida(
      "Está seguro de querer eliminar el comprobante seleccionado ? Una vez aceptado "
      "no hay retroceso.");
  if (s.id <= 0) return;
  const long long empresa = linkageEmpresa().codigo.value();
  const int anio = anioCalendario();
  // A voucher another user took meanwhile leaves the list as a delete does.
  try {
    data::runUnitOfWork(conexion_, [&](data::Transaction& tx) {
      if (clase_ == "FIS") {
        conexion_.execute(
            "DELETE FROM movinv_det_fis WHERE cab_id IN (SELECT cab_id FROM movinv_cab_fis "
            "WHERE cab_id = ? AND empresa = ?)",
            {s.id, empresa});
        conexion_.execute("DELETE FROM movinv_cab_fis WHERE cab_id = ? AND empresa = ?",
                          {s.id, empresa});
        return;
      }
      std::string paso;
      common::eliminarDocumento(
          tx,
          common::documentoDelEscritorio(static_cast<std::uint32_t>(empresa), anio,
                                         static_cast<std::uint32_t>(s.id),
                                         linkageUsuario().usuario.trimmed()),
          paso);
    });
  } catch (const common::ComprobanteRechazado& e) {
    // The kernel's refusal (a locked month, a closed year), in its own words.
    msgBox(e.what(), kTitulo, mb::kExclamation);
    return;
  } catch (const data::DbError& e) {
    common::reportDbError("ELIMINAR-COMPROBANTE", e);
    return;
  }
  grid("tabinv").removeRow(s.fila);
}

void FRMINV::ANULA_COMPROBANTE() {
  // A count document is not annulled; a kit row carries no voucher, so the
  // kits are told none is selected.
  if (clase_ == "FIS") return;
  const Seleccion s = elegida(
      "Está seguro de querer Anular el comprobante seleccionado ? Una vez aceptado no "
      "hay retroceso.");
  if (s.id <= 0) return;
  const std::string h = std::to_string(valorHoy());
  const std::string hoy = h.substr(0, 4) + "-" + h.substr(4, 2) + "-" + h.substr(6, 2);
  const std::string usuario = linkageUsuario().usuario.trimmed();
  const long long empresa = linkageEmpresa().codigo.value();
  const int anio = anioCalendario();
  try {
    data::runUnitOfWork(conexion_, [&](data::Transaction& tx) {
      common::DocumentoInventario doc = common::documentoDelEscritorio(
          static_cast<std::uint32_t>(empresa), anio, static_cast<std::uint32_t>(s.id), usuario);
      doc.fechaCambio = hoy;
      std::string paso;
      common::anularDocumento(tx, doc, paso);
    });
  } catch (const common::ComprobanteRechazado& e) {
    // The kernel's refusal (a locked month, a closed year), in its own words.
    msgBox(e.what(), kTitulo, mb::kExclamation);
    return;
  } catch (const data::DbError& e) {
    common::reportDbError("ANULA-COMPROBANTE", e);
    return;
  }
  MOSTRAR_MOVINV();
}

void FRMINV::IMPRIMIR_COMPROBANTE() {
  // Nothing selected prints what the routines make of an id of 0.
  const Seleccion s = seleccionada();
  records::Text<256> ruta;
  records::Digits<11> id;
  id = s.id;
  if (clase_ == "KIT") {
    // No kit row read: a blank kit code and number.
    const bool hayKit = s.fila >= 1 && s.fila <= static_cast<int>(kits_.size());
    records::Text<20> codigo(hayKit ? kits_[s.fila - 1].codigo : "");
    records::Text<20> numero(hayKit ? kits_[s.fila - 1].numero : "");
    imprimir(*this, "STOCKDESK.IMPINVKIT", "IMPINVKIT",
             {conexionAdo().texto, linkageEmpresa().codigo, codigo, numero, ruta}, ruta);
    return;
  }
  if (clase_ == "FIS") {
    records::Text<1> opcion("2");
    if (msgBox("Desea Incluir el Saldo del sistema en el informe ? ", kTitulo,
               mb::kYesNo + mb::kQuestion) != mb::kYes)
      opcion = msgBox("Desea Discriminar productos con Familia, Grupo y Subgrupo ? ", kTitulo,
                      mb::kYesNo + mb::kQuestion) == mb::kYes
                   ? "1"
                   : "3";
    imprimir(*this, "PRINTKIT.CLSIMPDOC", "IMPFISICO",
             {conexionAdo().texto, linkageEmpresa().codigo, id, opcion, ruta}, ruta);
    return;
  }
  records::Text<5> tipo(s.tipo);
  records::Text<18> numero(s.numero);
  records::Digits<8> fecha;
  fecha = s.fecha.size() == 10 ? s.fecha.substr(0, 4) + s.fecha.substr(5, 2) + s.fecha.substr(8, 2)
                               : std::string("0");
  const char* metodo = clase_ == "COM" || clase_ == "DCM" ? "IMPINVCOMPRA" : "IMPINVOTRO";
  imprimir(*this, "PRINTKIT.CLSIMPDOC", metodo,
           {conexionAdo().texto, linkageEmpresa().codigo, tipo, numero, fecha, linkageLogoEmpresa(),
            id, ruta},
           ruta);
}

// Nothing selected asks for the labels of an id of 0.
void FRMINV::imprimirEtiquetas() {
  const Seleccion s = seleccionada();
  refrescar_ = false;
  auto& formatos = linkageFormatos();
  formatos.tipo = "BARRAS";
  formatos.formato = "";
  common::callForm(*this, "FRMLAYOUTPICKTO", "LAYOUTPICK.dll");
  // The desk is activated after this procedure; the list stays as it is.
  post([this] { refrescar_ = true; });
  if (formatos.formato.trimmed().empty()) return;
  text("TxtId").setText(std::to_string(s.id));
  // The voucher's year names the tables the lines are read from.
  records::Text<4> ano(s.fecha.substr(0, 4));
  records::Digits<11> id;
  id = s.id;
  records::Text<256> ruta;
  records::Text<256> formato = formatos.formato;
  imprimir(*this, "STOCKDESK.IMPPRODBAR", "IMPPRODBAR",
           {conexionAdo().texto, linkageEmpresa().codigo, ano, id, ruta, formato}, ruta);
}

void FRMINV::REVERSA_LEGALIZACION() {
  const Seleccion s = elegida(
      "Está seguro de querer Reversar el proceso para el comprobante seleccionado ? Una "
      "vez aceptado no hay retroceso.");
  if (s.id <= 0) return;
  long long estado = 0;
  std::string mensaje;
  try {
    data::runUnitOfWork(conexion_, [&](data::Transaction&) {
      data::Recordset rs(conexion_, "CALL sp_kernel_reversar_consignacion(?, ?, ?)",
                         {static_cast<long long>(linkageEmpresa().codigo.value()),
                          static_cast<long long>(anioCalendario()), s.id});
      if (!rs.eof()) {
        estado = rs["estado"].int64();
        mensaje = rs["mensaje"].str();
      }
    });
  } catch (const data::DbError& e) {
    common::reportDbError("sp_kernel_reversar_consignacion", e);
    return;
  }
  if (estado != 1) {
    msgBox(mensaje, kTitulo, mb::kCritical);
    return;
  }
  msgBox("El proceso ha sido reversado. Debe anular el comprobante de compra generado.", kTitulo,
         mb::kInformation);
  MOSTRAR_MOVINV();
}

}  // namespace teskal::stock
