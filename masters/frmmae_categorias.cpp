// FRMMAE: choosing a category. Each button makes its category current, shows
// the controls that belong to it, fills the list and sets the add, edit and
// delete commands by the user's rights for it.
#include <string>

#include "common/session/session_records.h"
#include "masters/frmmae.h"
#include "platform/data/recordset.h"
#include "platform/records/fields.h"
#include "platform/records/records.h"

using namespace teskal;
using masters::Categoria;

namespace {

// A combo entry of the families, groups or subgroups: name at 1-50, code at 51-70.
// A classification entry: the name in characters 1-50, the code in 51-70.
std::string entradaClasificacion(const std::string& nombre, const std::string& codigo) {
  records::Text<70> e;
  e.setSub(1, 50, nombre);
  e.setSub(51, 20, codigo);
  return e.str();
}

}  // namespace

void FRMMAE::elegir(const Categoria& c) {
  categoria_ = c.codigo;
  const bool puc = c.codigo == "P ";
  const bool terceros = c.codigo == "T ";
  const bool productos = c.codigo == "p ";
  for (const char* n : {"LBL-ANO", "TXT-ANO"}) control(n).setVisible(puc);
  pictureButton("CMD-PUCLEG").setVisible(puc);
  pictureButton("CMD-INMWIZ").setVisible(false);
  if (productos) {
    label("LBL-CAT").setCaption("Familias");
    label("LBL-CAT1").setCaption("Grupos");
    label("LBL-CAT2").setCaption("SubGrupos");
  } else if (!puc && c.codigo != "C ") {
    label("LBL-CAT").setCaption("Categorías");
  }
  for (const char* n : {"Grp-Cat", "LBL-CAT", "CBO-CAT"})
    control(n).setVisible(terceros || productos);
  for (const char* n : {"LBL-CAT1", "CBO-CAT1", "LBL-CAT2", "CBO-CAT2"})
    control(n).setVisible(productos);
  menu("MnuLumbWeb").setVisible(false);
  menu("MnuActPV").setVisible(productos);
  menu("mnuCopPuc").setVisible(puc);
  menu("MnuCopParam").setVisible(puc);

  if (terceros) {
    MOSTRAR_CAT();
  } else if (productos) {
    // Families first: choosing the first family lists at once, with whatever
    // group and subgroup the other combos held before they are refilled.
    MOSTRAR_CATFAM();
    MOSTRAR_CATGRU();
    MOSTRAR_CATSUB();
  } else {
    listarActual();
  }
  derechos(c);
}

// Only an ordinary user ("U") is asked. A refused right only disables:
// nothing enables the pair again while the form is open, so a right refused
// in one category stays refused in the next. A category without an option
// asks nothing.
void FRMMAE::derechos(const Categoria& c) {
  if (linkageUsuario().tipo != "U" || c.opcion.empty()) return;
  if (!VALIDA_PERMISO(c.opcion, "1")) {
    pictureButton("AMCButton6").setEnabled(false);
    menu("MNU-NUEVO").setEnabled(false);
    if (c.codigo == "P ") pictureButton("CMD-PUCLEG").setEnabled(false);
  }
  if (!VALIDA_PERMISO(c.opcion, "2")) {
    pictureButton("AMCButton7").setEnabled(false);
    menu("MNU-ABRIR").setEnabled(false);
  }
  if (!VALIDA_PERMISO(c.opcion, "3")) {
    pictureButton("AMCButton8").setEnabled(false);
    menu("MNU-BORRAR").setEnabled(false);
  }
}

// "Todos" and the link kinds of third parties by name, each its name's first
// 20 characters and its id in 9 digits at 50-58; the first kind is shown and
// listed ("Todos" when there is none).
void FRMMAE::MOSTRAR_CAT() {
  auto& cbo = combo("CBO-CAT");
  cbo.clear();
  cbo.addItem("Todos");
  try {
    data::Recordset rs(conexion_,
                       "SELECT vinc_id, vinc_nombre FROM ref_tervinculos ORDER BY vinc_nombre");
    for (; !rs.eof(); rs.moveNext()) {
      records::Text<58> e;
      e.setSub(1, 20, records::Text<100>(rs["vinc_nombre"].str()).sub(1, 20));
      records::Digits<9> id;
      id = static_cast<unsigned long long>(rs["vinc_id"].int64());
      e.setSub(50, 9, id.str());
      cbo.addItem(e.str());
    }
  } catch (const data::DbError& e) {
    reportar("Abre RecordSet", e);
  }
  cbo.select(cbo.listCount() > 1 ? 2 : 1);
}

// A blank entry, then the families by name; the first family is shown. With
// no family the blank entry is, and every product of the company is listed.
void FRMMAE::MOSTRAR_CATFAM() {
  auto& cbo = combo("CBO-CAT");
  cbo.clear();
  cbo.addItem("");
  try {
    data::Recordset rs(conexion_,
                       "SELECT cod, nombre FROM mae_prod_fam WHERE empresa = ? ORDER BY nombre",
                       {empresa()});
    for (; !rs.eof(); rs.moveNext())
      cbo.addItem(entradaClasificacion(rs["nombre"].str(), rs["cod"].str()));
  } catch (const data::DbError& e) {
    reportar("Abre RecordSet", e);
  }
  cbo.select(cbo.listCount() > 1 ? 2 : 1);
}

void FRMMAE::MOSTRAR_CATGRU() {
  auto& cbo = combo("CBO-CAT1");
  cbo.clear();
  cbo.addItem("");
  try {
    data::Recordset rs(conexion_,
                       "SELECT cod, nombre FROM mae_prod_gru WHERE empresa = ? ORDER BY nombre",
                       {empresa()});
    for (; !rs.eof(); rs.moveNext())
      cbo.addItem(entradaClasificacion(rs["nombre"].str(), rs["cod"].str()));
  } catch (const data::DbError& e) {
    reportar("Abre RecordSet", e);
  }
}

void FRMMAE::MOSTRAR_CATSUB() {
  auto& cbo = combo("CBO-CAT2");
  cbo.clear();
  cbo.addItem("");
  try {
    data::Recordset rs(conexion_,
                       "SELECT cod, nombre FROM mae_prod_sub WHERE empresa = ? ORDER BY nombre",
                       {empresa()});
    for (; !rs.eof(); rs.moveNext())
      cbo.addItem(entradaClasificacion(rs["nombre"].str(), rs["cod"].str()));
  } catch (const data::DbError& e) {
    reportar("Abre RecordSet", e);
  }
}

std::string FRMMAE::codigoElegido(const char* cbo) const {
  return records::Text<20>(records::Text<512>(combo(cbo).text()).sub(51, 20)).trimmed();
}

void FRMMAE::cambioCboCat() {
  if (categoria_ == "T ")
    MOSTRAR_LTER();
  else if (categoria_ == "p ")
    MOSTRAR_LPRO();
  else if (categoria_ == "EP")
    MOSTRAR_LPRES();
  else if (categoria_ == "I1")
    MOSTRAR_LINM();
}

void FRMMAE::salidaAno() {
  if (categoria_ == "P ")
    MOSTRAR_LPUC();
  else if (categoria_ == "TR")
    MOSTRAR_LTRIB();
}

void FRMMAE::salidaCodigo() {
  if (categoria_ != "p ") return;
  const std::string typed = text("TXT-CODAB").text();
  if (records::Text<512>(typed).length() > 30)
    text("TXT-CODAB").setText(records::Text<30>(typed).str());
}
