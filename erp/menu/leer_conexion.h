#pragma once
// The session's connection texts, built by the main menu at session start
// from the active connection of "dblink.teskal" (common/session/conexion_settings.h):
//
//   CONEXION-ADO      DRIVER={..};SERVER=..;PORT=..;DATABASE=..;UID=..;PWD=..;OPTION=3;
//                     default command timeout=900000; Connection Timeout=900000;
//                     (the first 200 characters; the data layer caps the wait)
//   CONEXION-IMG      the same text: the image-bank tables live in the session's
//                     own database
//   CONEXION-OTROS    server, port, database, user and password, each as a
//                     50-character value and its length: the file's, i.e. the
//                     login account, for the updater the start may offer
//                     before the login. The programs of electronic documents
//                     run on the session's own account (common/fe/programas.h).
//   LINKAGE-CONEXION  the connection's name
//   LINKAGE-BD        positions 1-100: the database name
//
// In the main menu's session start (MNUCTB keeps a CONEXION_ELEGIDA_T among
// its working fields; the patch check reads its driver):
//
//   if (!LEER_CONEXION(*this, elegida_)) return;  // told the user; the menu closes
//   (a file without an active record: true, nothing written, nothing told)
//   ...call FRMPWD...
//   ARMAR_CONEXION_USUARIO(elegida_);             // before the login's answer is tested
//
// The password travels in these records as the file holds it; it is never
// logged or shown.
#include <filesystem>
#include <string>

#include "common/session/conexion_settings.h"
#include "platform/data/connection_text.h"
#include "platform/forms/form.h"

namespace teskal::erp {

// The connection chosen by LEER_CONEXION, kept for the rest of the session
// start. Its port holds "3306;|" when the file left it blank.
struct CONEXION_ELEGIDA_T {
  bool elegida = false;
  common::TeskalCONEXV2_T registro;
  std::filesystem::path archivo;  // where it was read from
};

// Reads the settings (converting "001" when there is no settings file yet),
// chooses the first active connection in key order and builds the records
// above. When no connection can be chosen (no file, no active record, a file
// others may write, a file that cannot be read) it shows why, asks `menu` to
// close, writes none of the records and returns false.
bool LEER_CONEXION(forms::Form& menu, CONEXION_ELEGIDA_T& elegida);

// CONEXION-IMG from the chosen record (LEER_CONEXION calls it last).
void ARMAR_CONEXION_IMG(const common::TeskalCONEXV2_T& registro);

// CONEXION-ADO and CONEXION-IMG again, with the user id and password the login
// left in LINKAGE-BD (positions 101-120 and 121-140, each up to its first
// blank) in place of the file's, which are the login account's. Nothing
// else changes. Without a chosen connection both are left blank, so nothing
// can connect with a stale text.
void ARMAR_CONEXION_USUARIO(const CONEXION_ELEGIDA_T& elegida);

// A connection field as the texts take its value: up to its first "|" (the
// whole field when it has none), less the ";" that closes it and trailing
// blanks. The texts are written by data::formatConnectionText only, so a ";"
// or a brace in a value stays in its value and never adds a keyword.
std::string valorDeConexion(const char32_t* campo, std::size_t ancho);
template <std::size_t W>
std::string valorDeConexion(const records::Text<W>& campo) {
  return valorDeConexion(campo.c, W);
}
// A session connection text (CONEXION-ADO, CONEXION-IMG) written by the
// connection-text writer, with `puerto` as typed (one that is no number is
// kept as written, for connecting to report) and, when it passes the records'
// 200 characters, whole options left out, the last first.
std::string textoDeSesion(data::ConnectionText c, std::string_view puerto);
// The driver as the settings file stores it: its name, in braces when the
// file gives them.
void ponerDriver(data::ConnectionText& texto, const common::TeskalCONEXV2_T& registro);

}  // namespace teskal::erp
