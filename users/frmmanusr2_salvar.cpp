// The save of the user form: the checks, the user's row and account
// (SP_GRABAR_USUARIO), then its rights in the company, all of them in one
// transaction (SP_GRABAR_PERMISOS_USUARIO), every item the lists show with
// its mark, so rows no list shows are kept. A user this save created whose
// rights could not be written is removed again, so a failed save never
// leaves a new account behind without the rights it was given.
#include <regex>
#include <string>

#include "common/forms/db_error_message.h"
#include "common/session/native_password.h"
#include "common/session/password_hash.h"
#include "common/session/session_records.h"
#include "common/text/list_items.h"
#include "common/text/text_routines.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/forms/backend.h"
#include "users/frmmanusr2.h"

namespace teskal::users {

namespace {

std::string recortado(const std::string& texto) { return records::Text<512>(texto).trimmed(); }

// The id as database accounts are named: lower case, letters without accents,
// digits, ".", "-" and "_" (SP_MANTENER_USUARIO checks the same).
bool idValido(const std::string& id) {
  static const std::regex patron("^[a-z0-9_.-]{1,20}$");
  return std::regex_match(id, patron);
}

std::string minusculas(std::string texto) {
  for (char& c : texto)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return texto;
}

}  // namespace

std::string FRMMANUSR2::marcas() const {
  std::string out;
  auto agregar = [&out](const char* tipo, const std::string& codigo, const std::string& codigo2,
                        bool marcado) {
    out += out.empty() ? "[" : ",";
    out += "{\"tipo\":" + common::textoJson(tipo) + ",\"codigo\":" + common::textoJson(codigo);
    if (!codigo2.empty()) out += ",\"codigo2\":" + common::textoJson(codigo2);
    out += std::string(",\"marcado\":") + (marcado ? "true" : "false") + "}";
  };
  // Every item shown goes, marked or not: the procedure rewrites those rows
  // only, and the user's rows no list shows stay.
  auto recorrer = [this](const char* nombre, auto&& porItem) {
    const auto& lista = list(nombre);
    for (int i = 0; i < lista.listCount(); ++i) porItem(lista.list(i), lista.selected(i));
  };
  recorrer("LstAlerta", [&](const std::string& item, bool marcado) {
    agregar("alerta", recortado(common::posiciones(item, 1, 50)), {}, marcado);
  });
  // An administrator's rights of these kinds are not rewritten.
  if (option("OptUsr").value()) {
    recorrer("LstOpciones", [&](const std::string& item, bool marcado) {
      agregar("op", recortado(common::posiciones(item, 1, 1) + common::posiciones(item, 3, 1)),
              recortado(common::posiciones(item, 5, 1)), marcado);
    });
    recorrer("LstComprobantes", [&](const std::string& item, bool marcado) {
      agregar("com", recortado(common::posiciones(item, 1, 5)), {}, marcado);
    });
    recorrer("LstBodegas", [&](const std::string& item, bool marcado) {
      records::Digits<4> bodega;
      bodega = common::posiciones(item, 1, 4);
      agregar("bod", std::to_string(bodega.value()), {}, marcado);
    });
    for (const auto& [nombre, tipo] : {std::pair{"LstPucRdc", "pcr"}, {"LstPucRdc1", "pcb"}})
      recorrer(nombre, [&, tipo = tipo](const std::string& item, bool marcado) {
        agregar(tipo, recortado(common::posiciones(item, 1, 20)), {}, marcado);
      });
  }
  return out.empty() ? "[]" : out + "]";
}

void FRMMANUSR2::SALVAR_COMPROBANTE() {
  resultado_.clear();

  const std::string id = minusculas(records::Text<16>(text("TXT-ID").text()).trimmed());
  const records::Text<100> nombre(text("TXT-NOM").text());
  records::Digits<14> nit;  // the whole part, at most 14 digits
  nit = text("TXT-NIT").value();
  const std::string clave = records::Text<20>(text("TXT-PWD").text()).trimmed();
  const records::Text<5> suc(text("TXT-SUC").text());
  const std::string tipo = option("Optadmin").value() ? "A" : (option("OptUsr").value() ? "U" : "");
  const std::int64_t empresa = static_cast<std::int64_t>(linkageEmpresa().codigo.value());

  auto falta = [this](const char* control, const std::string& texto) {
    avisar(texto);
    get<forms::Control>(control).setFocus();
  };
  if (id.empty()) return falta("TXT-ID", "Debe dar un ID para el usuario");
  if (!idValido(id))
    return falta("TXT-ID",
                 "El ID del usuario solo puede tener letras sin tildes, números, punto, guion y "
                 "guion bajo, sin espacios");
  if (id == "root" || id == "public")
    return falta("TXT-ID", "El ID " + id + " está reservado por el servidor de base de datos");
  if (nombre.isBlank()) return falta("TXT-NOM", "Debe dar un nombre para el usuario");

  bool existe = false;
  try {
    data::Recordset rs(conexion_, "SELECT tipo FROM usuarios WHERE id = ?", {id});
    existe = !rs.eof();
  } catch (const data::DbError& e) {
    common::reportDbError("Consulta Usuario", e);
    return;
  }
  // A blank password on a change keeps the user's and its account's.
  if (clave.empty() && !existe) return falta("TXT-PWD", "Debe dar una contraseña para el usuario");
  if (nit.value() == 0)
    return falta("TXT-NIT", "Debe dar un número de identificación para el usuario");
  if (tipo.empty()) return falta("Optadmin", "Debe seleccionar el tipo de usuario");

  // Only the hash for the row and the key the server keeps for the account
  // (of the password derived with the hash's salt) reach the statement, never
  // the password.
  const std::string hash = clave.empty() ? "" : common::hashPassword(clave);
  const std::string llave =
      clave.empty()
          ? ""
          : common::accountPasswordHash(common::sessionPassword(clave, common::hashSalt(hash)));
  try {
    conexion_.execute("CALL SP_GRABAR_USUARIO(?, ?, ?, ?, ?, ?, ?)",
                      {id, nombre.trimmed(), tipo, static_cast<std::int64_t>(nit.value()),
                       suc.trimmed(), hash, llave});
  } catch (const data::DbError& e) {
    // The procedure put the row back as it was when the account failed.
    common::reportDbError("Graba Usuario", e);
    return;
  }

  // The list line: the name in 1-40, the id in 62-77.
  auto devolver = [&](const char* flag) {
    resultado_.clear();
    resultado_.setSub(1, 40, nombre.str());
    resultado_.setSub(62, 16, id);
    resultado_.setSub(83, 1, flag);
    resultado_.setSub(84, 4, *flag == 'E' ? enviado_.ano.str() : "0000");
  };
  // A changed row is already the user's new one: the list shows it even if
  // the rights fail below.
  if (existe) devolver("E");

  try {
    conexion_.execute("CALL SP_GRABAR_PERMISOS_USUARIO(?, ?, ?)", {empresa, id, marcas()});
  } catch (const data::DbError& e) {
    common::reportDbError("Graba Permisos", e);
    if (!existe) {
      try {
        conexion_.execute("CALL SP_MANTENER_USUARIO('D', ?, '', '', '')", {id});
      } catch (const data::DbError& borrado) {
        // The new user stays without its rights: said, never passed over.
        common::reportDbError("Retira Usuario Nuevo", borrado);
      }
    }
    return;
  }

  devolver(existe ? "E" : "S");
  forms::msgBox("El registro se ha guardado con éxito", "Teskal - Valida Comando",
                forms::mb::kInformation);
  close();
}

}  // namespace teskal::users
