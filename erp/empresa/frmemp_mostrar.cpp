// FRMEMP: the reference pickers and the display of a stored company.
#include <algorithm>

#include "common/forms/item_fijo.h"
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "common/validacion/calcular_dv.h"
#include "erp/empresa/frmemp.h"
#include "erp/empresa/frmemp_detalle.h"
#include "platform/forms/backend.h"
#include "platform/os/secret_box.h"

using namespace teskal;
using frmemp::Item;
using frmemp::leer;
using frmemp::posiciones;

namespace {
// Positioning counts the items in three decimal digits.
constexpr int kMaxItems = 999;

int cuantos(const forms::ComboBox& c) { return std::min(c.listCount(), kMaxItems); }

// A department or municipality as its picker shows it: the name in 1-50 and
// the code's first characters from 60; the code is kept with the item too,
// for the display and the save.
void agregarLugar(forms::ComboBox& c, const std::string& nombre, const std::string& cod,
                  std::size_t largo) {
  const std::string codigo = records::Text<3>(cod).sub(1, largo);
  c.addNamed(common::itemFijo({{1, records::Text<50>(nombre).str()}, {60, codigo}}),
             common::sinBlancosFinales(codigo));
}

// A stored number as a check box's value (0, 1 or 2 grayed).
int valorCheck(int v) { return v >= 0 && v <= 2 ? v : 0; }
}  // namespace

void FRMEMP::COMBOTIPEMP() {
  data::Recordset rs(conexion_, "select * from ref_tipoemp");
  for (; !rs.eof(); rs.moveNext()) combo("CBO-TIPEMP").addItem(rs[0].str());
}

void FRMEMP::COMBOTIPOID() {
  data::Recordset rs(conexion_, "select * from ref_teridtipos");
  for (; !rs.eof(); rs.moveNext()) {
    Item<64> item;
    item.poner(1, 2, rs[0].str()).poner(3, 1, "-").poner(4, 50, rs[1].str());
    combo("CBO-TIPO").addItem(item.texto());
  }
}

void FRMEMP::COMBODEPTO() {
  data::Recordset rs(conexion_, "select * from ref_departamentos order by dep_codigo");
  for (; !rs.eof(); rs.moveNext()) agregarLugar(combo("CBO-CIU"), rs[2].str(), rs[1].str(), 2);
}

void FRMEMP::LISTA_MUNICIPIOS() {
  data::Recordset rs(conexion_,
                     "select * from ref_municipios where mun_departamento = ? order by mun_nombre",
                     {deptoElegido_});
  auto& muni = combo("CBO-MUNI");
  muni.clear();
  for (; !rs.eof(); rs.moveNext()) agregarLugar(muni, rs[3].str(), rs[2].str(), 3);
}

// The company's data that both the record shown and the PCGA link take from a
// row of empresas.
void FRMEMP::leerDatos(const data::Recordset& rs) {
  Registro& e = empresa_;
  leer(rs, "tipo", e.tipo);
  leer(rs, "nit", e.nit);
  leer(rs, "dv", e.dv);
  leer(rs, "clasenit", e.clasenit);
  leer(rs, "1apellido", e.apellido1);
  leer(rs, "2apellido", e.apellido2);
  leer(rs, "1nombre", e.nombre1);
  leer(rs, "2nombre", e.nombre2);
  leer(rs, "rsocial", e.rsocial);
  leer(rs, "direccion", e.direccion);
  leer(rs, "telefono", e.telefono);
  leer(rs, "fax", e.fax);
  leer(rs, "departamento", e.departamento);
  leer(rs, "municipio", e.municipio);
  leer(rs, "email", e.email);
  leer(rs, "web", e.web);
  leer(rs, "resp_iva", e.resp_iva);
  leer(rs, "reg_iva", e.reg_iva);
  leer(rs, "agente_ret", e.agente_ret);
  leer(rs, "granc", e.granc);
  leer(rs, "autoret", e.autoret);
  leer(rs, "resp_ica", e.resp_ica);
  leer(rs, "bod", e.bod);
  leer(rs, "suc", e.suc);
  leer(rs, "cen", e.cen);
  leer(rs, "zon", e.zon);
  leer(rs, "tipoconex", e.tipoconex);
  leer(rs, "servidor", e.servidor);
  leer(rs, "puerto", e.puerto);
  leer(rs, "basedatos", e.basedatos);
  leer(rs, "usuario", e.usuario);
  // Sealed under the installation's key; one stored before that, as it stands.
  e.clave = os::openSecret(rs["clave"].str()).value_or("");
  leer(rs, "codremota", e.codremota);
  leer(rs, "logotipo", e.logotipo);
  leer(rs, "actividad1", e.actividad1);
}

void FRMEMP::MOSTRAR_REGISTRO() {
  data::Recordset rs(conexion_, "select * from empresas where cod = ?",
                     {linkageEmpresa().codigo.value()});
  if (rs.eof()) return;
  Registro& e = empresa_;
  leer(rs, "cod", e.cod);
  leer(rs, "tipo_ctb", e.tipo_ctb);
  leer(rs, "emp_pcga", e.emp_pcga);
  leerDatos(rs);
  leer(rs, "reg_mercantil", e.reg_mercantil);
  leer(rs, "emp_color", e.emp_color);
  leer(rs, "emp_logoid", e.emp_logoid);
  MOSTRAR_CAMPOS(true);
}

void FRMEMP::MOSTRAR_CAMPOS(bool completo) {
  const Registro& e = empresa_;
  if (completo) {
    text("TXT-COD").setText(std::to_string(e.cod.value()));
    // Selecting NIIF fills the PCGA list, so the link can be found in it.
    marcar(e.tipo_ctb == "NIIF" ? "RBT-NIIF" : "RBT-PCGA");
    auto& pcga = combo("CBO-EMPCGA");
    for (int i = 0; i < pcga.listCount(); ++i)
      if (common::parteItem(pcga.list(i), kPosCodigoPcga, 9) == e.emp_pcga.str()) {
        seleccionar("CBO-EMPCGA", i);
        break;
      }
  }

  // The items are visited in order up to the stored value's: one missing from
  // the list leaves the last item selected.
  auto& tipemp = combo("CBO-TIPEMP");
  int encontrado = cuantos(tipemp) - 1;
  for (int i = 1; i <= cuantos(tipemp); ++i)
    if (posiciones(tipemp.item(i), 1, 20) == e.tipo.str()) {
      encontrado = i - 1;
      break;
    }
  seleccionar("CBO-TIPEMP", encontrado);
  auto& tipo = combo("CBO-TIPO");
  encontrado = cuantos(tipo) - 1;
  for (int i = 1; i <= cuantos(tipo); ++i)
    if (posiciones(tipo.item(i), 1, 2) == e.clasenit.str()) {
      encontrado = i - 1;
      break;
    }
  seleccionar("CBO-TIPO", encontrado);

  text("TXT-NIT").setText(std::to_string(e.nit.value()));
  text("TXT-DV").setText(std::to_string(e.dv.value()));
  text("TXT-1N").setText(e.apellido1.trimmed());
  text("TXT-2N").setText(e.apellido2.trimmed());
  text("TXT-1AP").setText(e.nombre1.trimmed());
  text("TXT-2AP").setText(e.nombre2.trimmed());
  text("TXT-RAZONS").setText(e.rsocial.trimmed());
  text("TXT-DIR").setText(e.direccion.trimmed());
  text("TXT-TEL").setText(e.telefono.trimmed());
  text("TXT-FAX").setText(e.fax.trimmed());

  // Selecting the department lists its municipalities first.
  if (const int i = combo("CBO-CIU").findCode(e.departamento.trimmed()); i >= 0) {
    deptoElegido_ = e.departamento.trimmed();
    seleccionar("CBO-CIU", i);
  }
  if (const int i = combo("CBO-MUNI").findCode(e.municipio.trimmed()); i >= 0)
    seleccionar("CBO-MUNI", i);

  text("TXT-EMAIL").setText(e.email.trimmed());
  text("TXT-WWW").setText(e.web.trimmed());
  if (completo) text("TXT-REGMER").setText(e.reg_mercantil.trimmed());
  text("TXT-ACTIV").setText(e.actividad1.trimmed());
  text("TXT-LOGO").setText(e.logotipo.trimmed());

  auto& iva = check("CHK-IVA");
  iva.setValue(valorCheck(e.resp_iva));
  if (iva.value() == 1) {
    for (const char* n : {"RBT-COMUN", "RBT-SIMPLIF", "LBL-REG"}) control(n).setEnabled(true);
    option("RBT-COMUN").setValue(e.reg_iva == "C");
    option("RBT-SIMPLIF").setValue(e.reg_iva == "S");
  } else {
    iva.setValue(0);
  }
  check("CHK-RETENEDOR").setValue(valorCheck(e.agente_ret));
  check("CHK-AUTOR").setValue(valorCheck(e.autoret));
  check("CHK-ICA").setValue(valorCheck(e.resp_ica));
  check("CHK-GRANC").setValue(valorCheck(e.granc));

  if (completo)
    button("COLORPIK").setBackColor(forms::fromBgr(static_cast<std::uint32_t>(e.emp_color)));

  if (e.tipoconex == "Local") {
    marcar("RBT-local");
  } else {
    marcar("RBT-remota");
    text("TXT-DIRSVR").setText(e.servidor.trimmed());
    text("TXT-PUERTO").setText(e.puerto.trimmed());
    text("TXT-BASEDATOS").setText(e.basedatos.trimmed());
    text("TXT-USUARIO").setText(e.usuario.trimmed());
    text("TXT-CLAVE").setText(e.clave.trimmed());
  }

  text("TXT-LOGO").setText(e.logotipo.trimmed());
  if (completo) {
    if (const int i = combo("CBO-IMG").findCode(e.emp_logoid.str()); i >= 0)
      seleccionar("CBO-IMG", i);
  }
}

void FRMEMP::seleccionar(std::string_view nombre, int index) {
  auto& c = combo(nombre);
  if (c.listIndex() == index)
    raise(&c, forms::Event::SelChange);
  else
    c.setListIndex(index);
}

void FRMEMP::marcar(std::string_view nombre) {
  auto& o = option(nombre);
  if (o.value())
    raise(&o, forms::Event::Click);
  else
    o.setValue(true);
}

void FRMEMP::CBO_TIPO_Click() {
  const bool nit = combo("CBO-TIPO").text().substr(0, 2) == "31";
  auto& dv = text("TXT-DV");
  auto& razon = text("TXT-RAZONS");
  if (!nit) dv.setText("0");
  dv.setEnabled(nit);
  razon.setEnabled(nit);
  label("LBL-RAZONS").setEnabled(nit);
  // Back style: transparent boxes show the form through.
  const int fondo = nit ? forms::kDefaultColor : backColor();
  dv.setBackColor(fondo);
  razon.setBackColor(fondo);
}

void FRMEMP::CBO_CIU_Click() {
  deptoElegido_ = combo("CBO-CIU").selectedCode();
  try {
    LISTA_MUNICIPIOS();
  } catch (const data::DbError& e) {
    errorBaseDatos("LISTA-MUNICIPIOS", e);
  }
}

void FRMEMP::CHK_IVA_Click() {
  const bool iva = check("CHK-IVA").value() == 1;
  for (const char* n : {"LBL-REG", "RBT-COMUN", "RBT-SIMPLIF"}) control(n).setEnabled(iva);
}

void FRMEMP::TXT_DV_Calcular() {
  if (combo("CBO-TIPO").text().substr(0, 2) != "31") return;
  records::Digits<15> nit;
  nit = frmemp::numero(text("TXT-NIT").text()) % 100000000000000ULL;
  records::Digits<1> dv;
  CALCULAR_DV(nit, dv);
  text("TXT-DV").setText(std::to_string(dv.value()));
}
