#include "stock/captura_inventario.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <map>

#include "common/capture_records.h"
#include "common/db_error_message.h"
#include "common/lookup_records.h"
#include "common/open_form.h"
#include "common/pictures.h"
#include "common/pucmsk.h"
#include "common/session_records.h"
#include "common/val_organizacion.h"
#include "common/valcen.h"
#include "common/validacion.h"
#include "common/valter.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/year.h"
#include "platform/forms/backend.h"
#include "platform/forms/controls.h"
#include "platform/forms/grid.h"

namespace teskal::stock {

void cajas(forms::Form& f, std::span<const Caja> lista) {
  using namespace forms;
  for (const Caja& c : lista) {
    Rect r = c.rect;
    f.add<Label>(c.etiqueta, {r.left, r.top - 16, r.width + 40, 14}).setCaption(c.caption);
    auto& t = f.add<TextBox>(c.nombre, r);
    if (*c.mascara) {
      t.setNumeric(c.mascara);
      t.setAlignment(Align::Right);
    }
    if (*c.pista) t.setToolTip(c.pista);
  }
}

void cajasComprobante(forms::Form& f) {
  using namespace forms;
  f.add<Label>("CmStatic1", {24, 60, 220, 16}).setCaption("Identificación del Comprobante");
  f.add<Label>("LBL-COM", {24, 80, 80, 16}).setCaption("Comprobante");
  f.add<ComboBox>("CboCom", {24, 98, 420, 21}).setStyle(ComboBox::Style::DropDownList);
  f.add<Label>("LBL-NUM", {456, 80, 80, 16}).setCaption("Número");
  f.add<TextBox>("TxtNum", {456, 98, 140, 21}).setMaxLength(18);
  f.add<CheckBox>("ChkNumAuto", {600, 98, 110, 18}).setCaption("Numera Autom.");
  f.check("ChkNumAuto").setEnabled(false);
  f.add<Label>("LBL-FEC", {720, 66, 120, 14}).setCaption("Fecha");
  const struct {
    const char *etiqueta, *caption, *campo, *mascara;
    int left, width;
  } fecha[] = {{"LBL-ANO", "Año", "TXTANO", "9999", 720, 50},
               {"LBL-MES", "Mes", "TXTMES", "99", 776, 34},
               {"LBL-DIA", "Día", "TXTDIA", "99", 816, 34}};
  for (const auto& p : fecha) {
    f.add<Label>(p.etiqueta, {p.left, 82, p.width, 14}).setCaption(p.caption);
    auto& t = f.add<TextBox>(p.campo, {p.left, 98, p.width, 21});
    t.setNumeric(p.mascara);
    t.setAlignment(Align::Center);
  }
  f.text("TXTANO").setReadOnly(true);
  f.text("TXTMES").setReadOnly(true);
}

void botonesLinea(forms::Form& f, int left, int top, int paso) {
  const struct {
    const char *nombre, *pista, *dibujo;
  } botones[] = {{"CMDADD", "Adicionar Registro Detalle al Comprobante", "linea_adicionar"},
                 {"CMDMOD", "Modificar Datos del Registro Seleccionado", "linea_modificar"},
                 {"CMDRET", "Retirar Registro Seleccionado del Comprobante", "linea_retirar"}};
  for (const auto& b : botones) {
    auto& boton = f.add<forms::PictureButton>(b.nombre, {left, top, 44, 40});
    const std::string dibujo = b.dibujo;
    boton.setPictures(common::picture(dibujo + ".png"), {}, {},
                      common::picture(dibujo + "_gris.png"));
    boton.setToolTip(b.pista);
    left += paso;
  }
  f.pictureButton("CMDMOD").setEnabled(false);
}

std::string claveEntrega(const std::string& usuario, const char* clase) {
  using namespace std::chrono;
  const auto ahora = system_clock::now();
  const std::time_t t = system_clock::to_time_t(ahora);
  std::tm tm{};
  localtime_r(&t, &tm);
  const auto centesimas = duration_cast<milliseconds>(ahora.time_since_epoch()).count() % 1000 / 10;
  char marca[32];
  std::snprintf(marca, sizeof marca, "%04d%02d%02d%02d%02d%02d%02d", tm.tm_year % 100 + 2000,
                tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec,
                static_cast<int>(centesimas));
  return ("tmp_" + usuario + "_" + clase + "_" + marca).substr(0, 50);
}

std::string fechaDelEscritorio(forms::Form& f) {
  std::string fecha = linkageFrmmovcap().fecha.str();
  const bool diaAbierto = fecha.substr(6, 2) == "00";
  if (diaAbierto) fecha.replace(6, 2, "01");
  f.text("TXTANO").setValue(std::stoi(fecha.substr(0, 4)));
  f.text("TXTMES").setValue(std::stoi(fecha.substr(4, 2)));
  f.text("TXTDIA").setValue(std::stoi(fecha.substr(6, 2)));
  f.text("TXTDIA").setReadOnly(!diaAbierto);
  f.text("TXTDIA").setTabStop(diaAbierto);
  return fecha;
}

void cargarCuentasInventario(forms::Form& f, data::Connection& conexion, long long ano) {
  forms::ComboBox& cbo = f.combo("CboPuc");
  cbo.clear();
  cbo.addItem("");
  try {
    for (data::Recordset rs(conexion,
                            "SELECT puc_cod, puc_desc, puc_nom FROM mae_puc WHERE empresa = ? "
                            "AND puc_ano = ? AND puc_ma = 'Aux' AND puc_tipo_inv = 1 "
                            "ORDER BY puc_cod",
                            {linkageEmpresa().codigo.value(), ano});
         !rs.eof(); rs.moveNext()) {
      records::Text<20> mostrada;
      records::Digits<3> largo;
      PUCMSK(records::Text<20>(rs["puc_cod"].str()), records::Text<20>(rs["puc_desc"].str()),
             mostrada, largo);
      cbo.addItem(mostrada.str().substr(0, largo.value()) + "|" +
                  records::Text<60>(rs["puc_nom"].str()).trimmed());
    }
  } catch (const data::DbError& e) {
    common::reportDbError("Carga Cuentas", e);
  }
}

void borrarCaptura(data::Connection& conexion, long long tmpId) {
  if (conexion.isOpen() && tmpId != 0) {
    try {
      conexion.execute("DELETE FROM tmp_cabeza WHERE tmp_id = ?", {tmpId});
    } catch (const data::DbError& e) {
      common::reportDbError("Elimina Temporal", e);
    }
  }
  conexion.close();
}

bool diaValido(int ano, int mes, int dia) {
  static constexpr int kDias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool bisiesto = (ano % 4 == 0 && ano % 100 != 0) || ano % 400 == 0;
  const int largo = mes < 1 || mes > 12 ? 0 : (mes == 2 && bisiesto ? 29 : kDias[mes - 1]);
  return dia >= 1 && dia <= largo;
}

namespace {

template <class Resultado, class Rutina>
bool validar(forms::Form& f, const char* caja, const char* etiqueta, Rutina rutina) {
  const records::Text<5> codigo(f.text(caja).text());
  Resultado r;
  records::Text<1> valido("S");
  common::Mensaje mensaje;
  rutina(records::Text<3>("MOV"), conexionAdo().texto, linkageEmpresa().codigo, codigo, r, valido,
         mensaje);
  if (valido.str() == "N") {
    forms::msgBox(mensaje.trimmed(), "Teskal - Valida Campo Registro", forms::mb::kCritical);
    f.text(caja).setFocus();
    return false;
  }
  f.label(etiqueta).setCaption(r.nombre.trimmed());
  return true;
}

}  // namespace

bool validarTercero(forms::Form& f) {
  if (records::Text<18>(f.text("TxtIDProvee").text()).isBlank()) return false;
  records::Digits<18> nit;
  nit = f.text("TxtIDProvee").value().abs().truncate(0);
  TERCERO_VAL_T t;
  records::Text<1> valido("S");
  common::Mensaje mensaje;
  VALTER(records::Text<3>("MOV"), conexionAdo().texto, nit, t, valido, mensaje);
  if (valido.str() == "N" || valido.str() == "D") {
    forms::msgBox(mensaje.trimmed(), "Teskal - Valida Campo Registro", forms::mb::kCritical);
    f.text("TxtIDProvee").setFocus();
    return false;
  }
  f.label("LblNomProvee").setCaption(t.TER_NOMBRE.trimmed());
  return true;
}

bool validarArticulo(forms::Form& f, data::Connection& conexion, int ano, records::Text<20>& codigo,
                     ARTICULO_VAL_T& articulo) {
  codigo = records::Text<20>(f.text("TxtCod").text());
  records::Text<500> resultado;
  records::Text<1> valido("S");
  common::Mensaje mensaje;
  VALART(records::Text<3>("INV"), conexion, linkageEmpresa().codigo, codigo, resultado, valido,
         mensaje, ano);
  f.text("TxtCod").setText(codigo.trimmed());
  if (valido.str() != "S") {
    forms::msgBox(mensaje.trimmed(), "Teskal - Valida Campo Registro", forms::mb::kCritical);
    f.text("TxtCod").setFocus();
    return false;
  }
  articulo.assign(resultado.str());
  return true;
}

bool validarOrganizacion(forms::Form& f, const std::string& campo) {
  if (campo == "SUC") return validar<SUCURSAL_VAL_T>(f, "txtSuc", "LblNomSuc", VALSUC);
  if (campo == "CEN") return validar<CENTRO_VAL_T>(f, "txtCen", "LblNomCen", VALCEN);
  return validar<PROYECTO_VAL_T>(f, "TxtProy", "LblNomProy", VALPROY);
}

void buscarEnMaestros(forms::Form& f, std::string& campo, const std::string& ano) {
  struct Busqueda {
    const char* campo;
    const char* caja;
    const char* nombre;
  };
  static constexpr Busqueda kBusquedas[] = {
      {"TER", "TxtIDProvee", "LblNomProvee"}, {"BD1", "TxtIDProvee", "LblNomProvee"},
      {"ART", "TxtCod", "LblNomArt"},         {"BOD", "TxtBod", "LblNomBod"},
      {"SUC", "txtSuc", "LblNomSuc"},         {"CEN", "txtCen", "LblNomCen"},
      {"PROY", "TxtProy", "LblNomProy"}};
  const Busqueda* b = nullptr;
  for (const Busqueda& k : kBusquedas)
    if (campo == k.campo) b = &k;
  if (!b) return;
  const std::string copia = campo;
  seekformEntrada().tipo = copia;
  seekformEntrada().ano = ano;
  auto& salida = seekformSalida();
  salida.clear();
  const bool mostrada = common::callForm(f, "SEEKFORM", "SEEKFORM.dll");
  campo = copia;
  if (!mostrada || salida.tipo.isBlank()) return;
  std::string valor;
  if (copia == "TER")
    valor = std::to_string(salida.nit.value());
  else if (copia == "BOD" || copia == "BD1")
    valor = std::to_string(salida.bodega.value());
  else
    valor = salida.codigo.trimmed();
  f.text(b->caja).setText(valor);
  f.label(b->nombre).setCaption(salida.nombre.trimmed());
}

void mostrarDetalleLinea(forms::Form& f, data::Connection& conexion, int colId, int colBodega) {
  const forms::Grid& g = f.grid("TABMOV");
  const int fila = g.row();
  if (fila <= 0 || fila >= g.rows()) return;
  f.label("LblRow").setCaption(std::to_string(fila));
  f.label("LblIdDet").setCaption(g.textMatrix(fila, colId));
  const long long empresa = linkageEmpresa().codigo.value();
  data::Recordset p(conexion,
                    "SELECT art_nombre FROM mae_productos WHERE empresa = ? AND art_codigo = ?",
                    {empresa, records::Text<20>(g.textMatrix(fila, 1)).trimmed()});
  f.label("LblNomArt").setCaption(p.eof() ? "** No Existe Producto **" : p["art_nombre"].str());
  const long long bodega = g.value(fila, colBodega).abs().truncate(0).toInt64() % 10000;
  if (bodega == 0) {
    f.label("LblNomBod").setCaption("");
    return;
  }
  data::Recordset b(conexion, "SELECT nombre FROM mae_bodegas WHERE empresa = ? AND cod = ?",
                    {empresa, bodega});
  f.label("LblNomBod").setCaption(b.eof() ? "** No Existe Bodega **" : b["nombre"].str());
}

void modoCambioLinea(forms::Form& f, bool cambio) {
  f.pictureButton("CMDADD").setEnabled(!cambio);
  f.pictureButton("CMDRET").setEnabled(!cambio);
  f.grid("TABMOV").setEnabled(!cambio);
  f.pictureButton("CMDMOD").setEnabled(cambio);
}

void actualizarTablas(forms::Form& f, bool& grabando, const std::function<bool()>& grabar,
                      const std::function<void()>& imprimir) {
  if (grabando) return;
  grabando = true;
  f.pictureButton("CMD-SALVAR").setEnabled(false);
  f.menu("MNU-SALVAR").setEnabled(false);
  const bool hecha = grabar();
  grabando = false;
  if (!hecha) {
    f.pictureButton("CMD-SALVAR").setEnabled(true);
    f.menu("MNU-SALVAR").setEnabled(true);
    return;
  }
  imprimir();
  f.close();
}

bool hayTablasDelAno(data::Connection& conexion, int fecha, const char* titulo) {
  const int ano = fecha / 10000;
  const bool sinAno = fecha < 19000101 || fecha > 99991231;
  data::Recordset rs;
  if (!sinAno)
    rs.open(conexion,
            "SELECT COUNT(*) FROM information_schema.tables WHERE table_schema = "
            "DATABASE() AND table_name IN (?, ?, ?, ?, ?)",
            {data::yearTable("movinv_cab_", ano), data::yearTable("movinv_det_", ano),
             data::yearTable("movinv_ser_", ano), data::yearTable("movinv_lot_", ano),
             data::yearTable("movctb_cab_", ano)});
  if (sinAno || rs[0].int64() != 5) {
    forms::msgBox("Año Sin Tablas de Movimiento", titulo, forms::mb::kCritical);
    return false;
  }
  return true;
}

std::string mensajeFallaGrabacion(const std::string& contexto, const std::string& descripcion) {
  std::string paso = contexto.substr(0, 20);
  paso.resize(20, ' ');
  return "Se generó error en el Método " + paso + "-  Error Id. " + descripcion;
}

bool armarVistaContable(forms::Grid& v, const std::vector<std::pair<std::string, Decimal>>& lineas,
                        std::vector<std::string>& vistas) {
  std::map<std::string, std::pair<Decimal, int>> sumas;
  bool abreBlanca = false;
  for (const auto& [cta, costo] : lineas) {
    auto& [suma, n] = sumas[cta];
    suma += costo;
    ++n;
    if (std::find(vistas.begin(), vistas.end(), cta) == vistas.end()) {
      vistas.push_back(cta);
      abreBlanca = abreBlanca || cta.empty();
    }
  }
  v.setRows(1 + static_cast<int>(vistas.size()));
  int r = 1;
  for (const std::string& cta : vistas) {
    const auto [suma, n] = sumas[cta];
    v.setTextMatrix(r, 0, cta);
    v.setTextMatrix(r, 1, "ST");
    for (int c = 2; c < 5; ++c) v.setValue(r, c, Decimal(0));
    v.setValue(r, 5, n == 1 ? suma : suma.abs());
    ++r;
  }
  return abreBlanca;
}

}  // namespace teskal::stock
