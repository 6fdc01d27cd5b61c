#include "erp/herramientas/frmcopmae.h"

#include <cstdio>
#include <string>

#include "common/forms/db_error_message.h"
#include "common/forms/pictures.h"
#include "common/session/abrir_conexion.h"
#include "common/session/session_records.h"
#include "common/session/user_id.h"
#include "erp/erp_forms.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/unit_of_work.h"
#include "platform/forms/backend.h"

namespace teskal::erp {

using namespace forms;

namespace {

constexpr const char* kTitulo = "Teskal - Valida proceso";

struct Maestro {
  const char* control;
  const char* caption;
  const char* tipo;
};
// In the order they are copied: the accounts and voucher types before what
// names them, the families before their groups and products.
constexpr Maestro kMaestros[] = {
    {"Chkpuc", "Cuentas", "puc"},    {"Chkcom", "Comprobantes", "com"},
    {"Chksuc", "Sucursales", "suc"}, {"Chkcen", "Centros de Costo", "cen"},
    {"Chkpry", "Proyectos", "pry"},  {"ChkDian", "Formatos Dian", "dia"},
    {"Chkfam", "Familias", "fam"},   {"Chkgru", "Grupos", "gru"},
    {"Chksub", "SubGrupos", "sub"},  {"Chkpro", "Productos", "pro"},
    {"Chkiva", "IVA", "iva"},
};

}  // namespace

FRMCOPMAE::FRMCOPMAE() : Form("FRMCOPMAE") {
  setLibrary(kLibrary);
  setCaption("Copia datos maestros entre empresas");
  setIcon("ICOCTB");
  setSize(520, 330);
  setResizable(false);
  add<Shape>("RECT2", {10, 10, 500, 200});
  add<Label>("CmStatic1", {24, 18, 470, 20})
      .setCaption("Marque el maestro a copiar los datos desde otra compañía");
  int i = 0;
  for (const auto& m : kMaestros) {
    add<CheckBox>(m.control, {30 + (i / 6) * 240, 46 + (i % 6) * 26, 220, 22})
        .setCaption(m.caption);
    ++i;
  }
  add<Shape>("CmShape1", {10, 218, 500, 66});
  add<Label>("CmStatic2", {24, 226, 300, 20}).setCaption("Empresa Origen de los Maestros");
  auto& origen = add<ComboBox>("CboOrigen", {24, 248, 472, 24});
  origen.setToolTip("Seleccione la empresa de donde se copiarán los datos");
  auto& aceptar = add<PictureButton>("CMD-ACEPTAR", {410, 288, 100, 36});
  aceptar.setPictures(common::picture("aceptar.png"), common::picture("aceptar_sobre.png"));
  on(Event::Opened, &FRMCOPMAE::abrir);
  on(Event::Closed, &FRMCOPMAE::cerrar);
  on("CMD-ACEPTAR", Event::Click, &FRMCOPMAE::aceptar);
}

void FRMCOPMAE::abrir() {
  if (!common::abrirConexion(*this, conexion_)) return;
  empresa_ = static_cast<std::uint32_t>(linkageEmpresa().codigo.value());
  CARGA_ORIGEN();
}

void FRMCOPMAE::cerrar() { conexion_.close(); }

// The other companies the user may enter (an administrator any, anybody else
// those of its access rights), in the order the server returns them.
void FRMCOPMAE::CARGA_ORIGEN() {
  auto& lista = combo("CboOrigen");
  lista.clear();
  const auto& usuario = linkageUsuario();
  try {
    data::Recordset rs(conexion_,
                       "SELECT e.cod, e.nombre FROM vempresas e WHERE e.cod <> ? AND (? = 'A' OR "
                       "EXISTS (SELECT 1 FROM usu_permisos p WHERE p.empresa = e.cod AND "
                       "p.op_tipo = 'emp' AND p.id = ?))",
                       {empresa_, usuario.tipo.str(), common::normalUserId(usuario.usuario.str())});
    for (; !rs.eof(); rs.moveNext()) {
      char cod[16];
      std::snprintf(cod, sizeof cod, "%09lld", static_cast<long long>(rs["cod"].int64()));
      lista.addItem(std::string(cod) + " " + rs["nombre"].str());
    }
  } catch (const data::DbError& e) {
    common::reportDbError("CARGA-ORIGEN", e);
  }
}

// Every click ends with the form closed, whichever way it went.
void FRMCOPMAE::aceptar() {
  const std::string texto = combo("CboOrigen").text();
  if (texto.find_first_not_of(' ') == std::string::npos) {
    msgBox(kSinEmpresaOrigen, kTitulo, mb::kCritical);
    close();
    return;
  }
  // An entry of the list: the code's nine digits, a blank, the name.
  const auto origen = static_cast<std::uint32_t>(std::stoul(texto.substr(0, 9)));
  if (msgBox(kConfirmaCopia, kTitulo, mb::kYesNo | mb::kQuestion) == mb::kYes)
    PROCESO_COPIADO(origen);
  close();
}

// Each kind in its own unit; a failure stops the kinds after it, those
// before stay copied.
void FRMCOPMAE::PROCESO_COPIADO(std::uint32_t origen) {
  try {
    for (const auto& m : kMaestros) {
      if (check(m.control).value() != 1) continue;
      data::runUnitOfWork(conexion_, [&](data::Transaction&) {
        conexion_.execute("CALL sp_copia_maestros(?, ?, ?, 0, 0)", {m.tipo, origen, empresa_});
      });
    }
  } catch (const data::DbError& e) {
    common::reportDbError("PROCESO-COPIADO", e);
  }
}

}  // namespace teskal::erp
