// FRMEMPL: the lists. An entry shows its name from character 1 and carries
// its code further right, out of sight: the masters' lists at 200, the
// places at 60, the identification types at 1, the photographs at 100. The
// display finds a stored code there and the save reads it back.
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "common/forms/db_error_message.h"
#include "common/forms/image_bank.h"
#include "common/forms/transferencia_imagen.h"
#include "common/session/session_records.h"
#include "common/text/list_items.h"
#include "payroll/frmempl.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/forms/backend.h"
#include "platform/os/paths.h"
#include "platform/records/decimal.h"
#include "platform/records/fields.h"
#include "platform/records/utf8.h"

namespace teskal::payroll {

using common::Item;
using common::posiciones;

namespace {

// A third party's entry as an Item<256> holds it (the name in 1-100, the NIT
// in 200-217), written straight as text: the three fund lists put hundreds
// of them at every opening.
std::string entradaTercero(std::string_view nombre, std::int64_t nit) {
  char32_t letras[100];
  const std::size_t n = records::decodeUtf8(nombre, letras, 100);
  std::string entrada = records::encodeUtf8(letras, n);
  entrada.append(199 - n, ' ');
  char digitos[19];
  std::snprintf(digitos, sizeof digitos, "%018llu",
                static_cast<unsigned long long>(nit) % 1000000000000000000ULL);
  return entrada + digitos;
}

}  // namespace

template <class Fn>
void FRMEMPL::cargar(Fn&& fn) {
  try {
    fn();
  } catch (const data::DbError& e) {
    common::reportDbError(metodo_, e);
  }
}

void FRMEMPL::COMBOTIPOID() {
  cargar([&] {
    metodo_ = "ref_teridtipos";
    data::Recordset rs(conexion_,
                       "SELECT tid_codigo, tid_nombre FROM ref_teridtipos ORDER BY tid_codigo");
    for (; !rs.eof(); rs.moveNext()) {
      // "31" (NIT) is a company's id, never an employee's.
      const std::string codigo = rs["tid_codigo"].str();
      if (codigo == "31") continue;
      Item<64> item;
      item.poner(1, 2, codigo).poner(3, 1, "-").poner(4, 50, rs["tid_nombre"].str());
      combo("CBO-TIPO").addItem(item.texto());
    }
  });
}

void FRMEMPL::COMBOPAIS() {
  cargar([&] {
    metodo_ = "ref_paises";
    data::Recordset rs(conexion_, "SELECT codigo, nombre FROM ref_paises ORDER BY nombre");
    if (rs.eof()) return;
    combo("CBO-PAISN").clear();
    combo("CBO-PAISR").clear();
    for (; !rs.eof(); rs.moveNext()) {
      Item<64> item;
      item.poner(1, 50, rs["nombre"].str()).poner(60, 3, rs["codigo"].str());
      combo("CBO-PAISN").addItem(item.texto());
      combo("CBO-PAISR").addItem(item.texto());
    }
  });
}

// A country without departments leaves the list as it was; the towns wait
// for a department.
void FRMEMPL::COMBODEPTO(char lugar) {
  auto& deptos = combo(lugar == 'N' ? "CBO-DEPN" : "CBO-DEPR");
  const std::string pais =
      posiciones(combo(lugar == 'N' ? "CBO-PAISN" : "CBO-PAISR").text(), 60, 3);
  cargar([&] {
    metodo_ = "ref_departamentos";
    data::Recordset rs(conexion_,
                       "SELECT dep_codigo, dep_nombre FROM ref_departamentos WHERE dep_pais = ? "
                       "ORDER BY dep_nombre",
                       {records::Text<3>(pais).trimmed()});
    if (rs.eof()) return;
    deptos.clear();
    for (; !rs.eof(); rs.moveNext()) {
      Item<64> item;
      item.poner(1, 50, rs["dep_nombre"].str()).poner(60, 2, rs["dep_codigo"].str());
      deptos.addItem(item.texto());
    }
  });
}

void FRMEMPL::LISTA_MUNICIPIOS(char lugar) {
  auto& munis = combo(lugar == 'N' ? "CBO-MUNN" : "CBO-MUNR");
  const std::string depto = posiciones(combo(lugar == 'N' ? "CBO-DEPN" : "CBO-DEPR").text(), 60, 2);
  cargar([&] {
    metodo_ = "ref_municipios";
    data::Recordset rs(conexion_,
                       "SELECT mun_codigo, mun_nombre FROM ref_municipios WHERE "
                       "mun_departamento = ? ORDER BY mun_nombre",
                       {records::Text<2>(depto).trimmed()});
    if (rs.eof()) return;
    munis.clear();
    for (; !rs.eof(); rs.moveNext()) {
      Item<64> item;
      item.poner(1, 50, rs["mun_nombre"].str()).poner(60, 3, rs["mun_codigo"].str());
      munis.addItem(item.texto());
    }
  });
}

// Lists of fixed words: each word stands for one stored value.
void FRMEMPL::COMBOFIJA(const char* lista, const char* const* palabras, bool conBlanco) {
  auto& c = combo(lista);
  c.clear();
  if (conBlanco) c.addItem("");
  for (; *palabras; ++palabras) c.addItem(*palabras);
}

void FRMEMPL::COMBOSUC() {
  cargar([&] {
    metodo_ = "mae_sucursales";
    data::Recordset rs(conexion_,
                       "SELECT cod, nombre FROM mae_sucursales WHERE empresa = ? ORDER BY nombre",
                       {linkageEmpresa().codigo.value()});
    if (rs.eof()) return;
    auto& c = combo("CBO-SUC");
    c.clear();
    for (; !rs.eof(); rs.moveNext()) {
      Item<256> item;
      item.poner(1, 100, rs["nombre"].str()).poner(200, 5, rs["cod"].str());
      c.addItem(item.texto());
    }
  });
}

// The cost centres that have payroll accounts, once each.
void FRMEMPL::COMBOCEN() {
  cargar([&] {
    metodo_ = "nom_mae_ctbcen";
    data::Recordset rs(conexion_,
                       "SELECT c.cen_cod, m.nombre FROM nom_mae_ctbcen c JOIN mae_centros m ON "
                       "m.empresa = c.empresa AND m.cod = c.cen_cod WHERE c.empresa = ? "
                       "GROUP BY c.cen_cod, m.nombre ORDER BY m.nombre, c.cen_cod",
                       {linkageEmpresa().codigo.value()});
    if (rs.eof()) return;
    auto& c = combo("CBO-CENC");
    c.clear();
    for (; !rs.eof(); rs.moveNext()) {
      Item<256> item;
      item.poner(1, 100, rs["nombre"].str()).poner(200, 5, rs["cen_cod"].str());
      c.addItem(item.texto());
    }
  });
}

// "1 ( 0.5220%) ..." : the class digit at 1, its rate in force, the name.
void FRMEMPL::COMBOARL() {
  cargar([&] {
    metodo_ = "ref_nom_arl";
    data::Recordset rs(conexion_,
                       "SELECT arl_nivel, arl_porcentaje, arl_descripcion FROM ref_nom_arl "
                       "ORDER BY arl_nivel");
    if (rs.eof()) return;
    auto& c = combo("CBO-ARL");
    c.clear();
    for (; !rs.eof(); rs.moveNext()) {
      std::string tasa = Decimal::fromString(rs["arl_porcentaje"].str()).toString(4);
      if (tasa.size() < 7) tasa.insert(0, 7 - tasa.size(), ' ');
      Item<512> item;
      item.poner(1, 1, rs["arl_nivel"].str())
          .poner(3, 1, "(")
          .poner(4, 7, tasa)
          .poner(11, 2, "%)")
          .poner(14, 300, rs["arl_descripcion"].str());
      c.addItem(item.texto());
    }
  });
}

// A blank entry first, bank 0.
void FRMEMPL::COMBOBCO() {
  cargar([&] {
    metodo_ = "ref_bancos";
    data::Recordset rs(conexion_, "SELECT codigo, nombre FROM ref_bancos ORDER BY nombre");
    if (rs.eof()) return;
    auto& c = combo("CBO-BCO");
    c.clear();
    c.addItem(Item<256>().poner(200, 11, "00000000000").texto());
    for (; !rs.eof(); rs.moveNext()) {
      records::Digits<11> codigo;
      codigo = static_cast<std::uint64_t>(rs["codigo"].int64());
      Item<256> item;
      item.poner(1, 100, rs["nombre"].str()).poner(200, 11, codigo.str());
      c.addItem(item.texto());
    }
  });
}

// The funds of one kind, the same for every company.
void FRMEMPL::COMBO_TERCEROS(const char* lista, int vinculo) {
  cargar([&] {
    metodo_ = "vtercerosvinc";
    data::Recordset rs(conexion_,
                       "SELECT TER_NIT, TER_NOMBRE FROM vtercerosvinc WHERE tvinc_vincid = ? "
                       "ORDER BY TER_NOMBRE, TER_NIT",
                       {vinculo});
    if (rs.eof()) return;
    auto& c = combo(lista);
    c.clear();
    for (; !rs.eof(); rs.moveNext())
      c.addItem(entradaTercero(rs["TER_NOMBRE"].str(), rs["TER_NIT"].int64()));
  });
}

// The image bank's pictures of category "Nómina": the name at 1, the id at 100.
void FRMEMPL::COMBOFOTOS() {
  idFoto_ = 0;
  try {
    metodo_ = "bco_img";
    data::Recordset rs(imagenes_,
                       "SELECT i.id AS img_id, i.img_nom FROM bco_rel_catimg r JOIN bco_cat c ON "
                       "c.id = r.rel_cat JOIN bco_img i ON i.id = r.rel_img WHERE c.cat_nom = ? "
                       "ORDER BY r.rel_cat, r.rel_img",
                       {"Nómina"});
    if (rs.eof()) return;
    auto& c = combo("CBO-FOTO");
    c.clear();
    for (; !rs.eof(); rs.moveNext()) {
      records::Digits<11> id;
      id = static_cast<std::uint64_t>(rs["img_id"].int64());
      Item<128> item;
      item.poner(1, 50, rs["img_nom"].str()).poner(100, 11, id.str());
      c.addItem(item.texto());
    }
  } catch (const data::DbError& e) {
    common::reportDbError(metodo_, e);
  }
}

// The chosen picture copied from the image bank and shown; an id the bank
// does not hold shows none. A failure of the bank is the choice's own to
// tell: a warning, a missing table or an unspecified failure goes on to the
// picture of the chosen name (a file an earlier choice left), one before the
// server answered is told, any other is told and closes the form.
void FRMEMPL::elegirFoto() {
  const std::string id = posiciones(combo("CBO-FOTO").text(), 100, 11);
  idFoto_ = static_cast<std::uint32_t>(numero(id));
  // A folder that cannot be made leaves the export nowhere to write: no
  // picture is shown, and the choice says nothing of it.
  const auto carpeta = os::sharedTempFolder("teskalimg");
  std::error_code ec;
  std::filesystem::create_directories(carpeta, ec);
  std::filesystem::path archivo;
  try {
    archivo = get<common::TransferenciaImagen>("Img2Sql21").extraer(imagenes_, carpeta, idFoto_);
  } catch (const data::DbError& e) {
    titulo_ = common::kTituloBaseDatos;
    const bool seSigue =
        !e.isClientKind() && (e.code() == 1 || e.status() == data::kStatusTableMissing ||
                              e.status() == data::kStatusFailed);
    if (!seSigue) {
      constexpr common::DbErrorReport kInformeFoto{.wideRecord = true};
      forms::msgBox(common::dbErrorMessage(kInformeFoto, metodo_, e), titulo_,
                    forms::mb::kCritical);
      if (!e.isClientKind()) close();
      return;
    }
    const std::string nombre = common::imageFileName(posiciones(combo("CBO-FOTO").text(), 1, 50));
    if (!nombre.empty()) archivo = carpeta / nombre;
  }
  get<forms::Image>("imgFoto").setPicture(archivo.empty() ? std::string() : archivo.string());
}

}  // namespace teskal::payroll
