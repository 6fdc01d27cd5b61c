// FRMMAEPUC: the save of an account, and the stored form of a typed code.
#include <string>
#include <utility>
#include <vector>

#include "common/forms/db_error_message.h"
#include "common/forms/item_fijo.h"
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "masters/organizacion/frmmaepuc.h"
#include "masters/organizacion/frmmaepuc_campos.h"
#include "platform/data/db_error.h"
#include "platform/data/unit_of_work.h"

using namespace teskal;
using namespace masters::puc;

// "1 1 05 05" becomes "110505" and then 11050500000000000000. A blank code gives twenty zeros.
std::string FRMMAEPUC::codigoGuardado(const records::Text<20>& tecleado) {
  records::Text<20> codigo = tecleado;
  QUITABLANCOS(codigo);
  for (std::size_t i = 0; i < 20; ++i)
    if (codigo[i] == U' ') codigo[i] = U'0';
  return codigo.str();
}

// A digit per group, written at the blank that ends it (a group of ten or
// more characters counts modulo 10); a group reaching the 20th character has
// no blank after it and is not recorded.
std::string FRMMAEPUC::mascaraGrupos(const records::Text<20>& tecleado) {
  // For "1 1 05 05" the counts are 1, 1, 2 and 2, the last written at the first padding blank. The
  // other padding blanks write 0, so the mask is 1122 and sixteen zeros. Each blank writes one
  // digit, so pos can't run past the twenty characters.
  std::string mascara(20, '0');
  std::size_t pos = 0;
  int contador = 0;
  for (std::size_t i = 0; i < 20; ++i) {
    if (tecleado[i] != U' ') {
      contador = (contador + 1) % 10;
    } else {
      mascara[pos++] = static_cast<char>('0' + contador);
      contador = 0;
    }
  }
  return mascara;
}

namespace {

// A number box as the column keeps it: without sign, its decimals cut, its
// low-order whole digits.
Decimal numero(const forms::TextBox& caja, int enteros, int decimales) {
  // With 3 whole digits and 3 decimals, -12.5678 becomes 12.567, is scaled to 12567 and stays
  // below the modulus of 1000000. 1234.5 is scaled to 1234500 and keeps 234500, that is 234.500.
  std::int64_t escala = 1;
  for (int i = 0; i < decimales; ++i) escala *= 10;
  std::int64_t modulo = escala;
  for (int i = 0; i < enteros; ++i) modulo *= 10;
  const Decimal v = caja.value().abs().truncate(decimales);
  return Decimal::fromScaled(v.mul(Decimal(escala), 0).toInt64() % modulo, decimales);
}

}  // namespace

// Gathers every column value from the controls first, then looks up the key and writes the row in
// one unit of work. The form closes only when that succeeds.
void FRMMAEPUC::SALVAR_REGISTRO() {
  resultado_.clear();
  resultado_.ano = 0;
  // The code box can't give the key back for a shown account, as it holds 20 characters with
  // blanks included. "1 1 05 05 01 02 03 0" would turn into 11050501020300000000, while the stored
  // key may have further digits.
  std::string cod = pucCod_;
  std::string desc = pucDesc_;
  if (!mostrada_) {
    const records::Text<20> tecleado(text("TXT-COD").text());
    cod = codigoGuardado(tecleado);
    desc = mascaraGrupos(tecleado);
  }

  auto parte = [this](const char* lista, std::size_t pos, std::size_t len) {
    return common::parteItem(combo(lista).text(), pos, len);
  };
  // The digits the item begins with; 0 with nothing chosen.
  auto renglon = [this](const char* lista) -> std::int64_t {
    // "28  Por..." gives 28: reading stops at the first character that is no digit, or after three
    // digits.
    const std::string t = combo(lista).text();
    std::int64_t n = 0;
    for (std::size_t i = 0; i < t.size() && i < 3 && t[i] >= '0' && t[i] <= '9'; ++i)
      n = n * 10 + (t[i] - '0');
    return n;
  };
  const std::string gru = option("OptBal").value()   ? "Bal"
                          : option("OptGyP").value() ? "GyP"
                                                     : "Otr";
  std::string gyp = option("OptRbru").value() ? "Bru" : option("OptROp").value() ? "Ope" : "Net";
  // The section buttons can stay selected while disabled, so the section is dropped here for any
  // group but GyP.
  if (gru != "GyP") gyp.clear();
  // The value's code is the single character at position 200 of the item; a blank one is stored as
  // "0".
  const records::Text<1> valor(parte("CboExoValor", 200, 1));

  // The order of this list is the order of the placeholders below, so each name must stay paired
  // with its value. puc_nom_niif is carried over from the display, or is empty for a new account.
  std::vector<std::pair<std::string, data::Value>> columnas = {
      {"puc_desc", desc},
      {"puc_nom_niif", mostrada_ ? pucNomNiif_ : std::string()},
      {"puc_nat", option("OptDeb").value() ? "Deb" : "Cre"},
      {"puc_ctbnal", 0},
      {"puc_ctbniif", 0},
      {"puc_gru", gru},
      {"puc_grugyp", gyp},
      {"puc_ma", option("OptMay").value() ? "May" : "Aux"},
      // The kind's code: the start of its name did not tell every kind apart.
      {"puc_tipoimp", combo("CboImpuesto").selectedCode()},
      {"puc_exoformato", records::Text<4>(parte("CboExoFormato", 1, 4)).trimmed()},
      {"puc_exoconcepto", records::Text<4>(parte("CboExoConcepto", 1, 4)).trimmed()},
      {"puc_exovalor", valor.isBlank() ? std::string("0") : valor.str()},
      {"puc_exotipoacum", option("OptValDeb").value()   ? "D"
                          : option("OptValCre").value() ? "C"
                                                        : "T"},
      {"puc_300", renglon("Cbo300")},
      {"puc_350", renglon("Cbo350")},
  };
  // Texts are cut at 150 characters and lose their trailing blanks.
  for (const Campo& c : kTextos)
    columnas.emplace_back(c.columna, records::Text<150>(text(c.control).text()).trimmed());
  for (const Campo& c : kBanderas)
    columnas.emplace_back(c.columna, check(c.control).value() == 1 ? 1 : 0);
  for (const Numero& n : kNumeros)
    columnas.emplace_back(n.columna, numero(text(n.control), n.enteros, n.decimales));

  const std::int64_t emp = static_cast<std::int64_t>(linkageEmpresa().codigo.value());
  const std::int64_t anio = static_cast<std::int64_t>(linkagePucAno().ano.value());
  // The step a failure names: the lookup, then the row's write.
  const char* paso = "Abre RS";
  try {
    data::runUnitOfWork(conexion_, [&](data::Transaction&) {
      paso = "Abre RS";
      // The lookup and the write share one transaction, and FOR UPDATE keeps a row that was found
      // locked until the update is done.
      const bool existe = !data::Recordset(conexion_,
                                           "SELECT 1 FROM mae_puc WHERE empresa = ? AND "
                                           "puc_ano = ? AND puc_cod = ? FOR UPDATE",
                                           {emp, anio, cod})
                               .eof();
      // lista and marcas begin with a comma because they follow the three key columns in the
      // INSERT; asignaciones opens the SET clause and must not.
      std::string lista, marcas, asignaciones;
      std::vector<data::Value> valores;
      for (const auto& [columna, v] : columnas) {
        lista += ", " + columna;
        marcas += ", ?";
        asignaciones += (asignaciones.empty() ? "" : ", ") + columna + " = ?";
        valores.push_back(v);
      }
      // One name stands for the whole write, whichever column the database refuses.
      paso = "puc_cta_saldo";
      if (existe) {
        // The key values go last here, for the WHERE clause, and first in the INSERT.
        valores.insert(valores.end(), {emp, anio, cod});
        // Any count but one raises an error, which the catch below reports like a database
        // failure.
        if (conexion_.execute("UPDATE mae_puc SET " + asignaciones +
                                  " WHERE empresa = ? AND puc_ano = ? AND puc_cod = ?",
                              valores) != 1)
          throw data::DbError::client(0, "La cuenta no se pudo actualizar");
      } else {
        valores.insert(valores.begin(), {emp, anio, cod});
        conexion_.execute("INSERT INTO mae_puc (empresa, puc_ano, puc_cod" + lista +
                              ") VALUES (?, ?, ?" + marcas + ")",
                          valores);
      }
    });
  } catch (const data::DbError& e) {
    // Returning before close() keeps the form open with what was typed, so the save can be tried
    // again.
    common::reportDbError(paso, e);
    return;
  }
  close();
}
