#include "stock/captura_inventario.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <map>

#include "common/lookup_records.h"
#include "common/open_form.h"
#include "common/session_records.h"
#include "common/val_organizacion.h"
#include "common/valcen.h"
#include "common/validacion.h"
#include "platform/forms/backend.h"
#include "platform/forms/controls.h"

namespace teskal::stock {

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
