#pragma once
// The forms of the main program, registered under its library name.
//
// The session start runs them by name, each with the call that waits:
//   registerErpForms();
//   conexionAdo(), linkageVer(), linkageConexion() and linkageBd().basedatos filled;
//   form.call("FRMPWD");          // linkageUsuario().aceptado: "S" or "N"
//   // CONEXION-ADO again, now with UID = linkageBd().usuario and PWD =
//   // linkageBd().clave (each up to its last non-blank)
//   conexionImg() filled;
//   form.call("FRMLEMP");         // linkageEmpresa().elegida: "S" or "N"
// FRMLEMP calls FRMEMP and FRMCAMBIOCLAVE and opens FRMMANUSR of USERDESK.
// A protected tool blanks lkClave(), calls "FRMPWDPROCESO" and compares the
// 20 characters of lkClave() with its password.

namespace teskal::erp {

// The library name the main program's forms are registered under.
inline constexpr const char* kLibrary = "TESKALERP";

// Registers every form of the main program (idempotent).
void registerErpForms();

}  // namespace teskal::erp
