#pragma once
// The six grids of FRMMAEINM1 as the frame lays them out and the show and the
// save read them: each grid's table, and per data column its heading, width,
// alignment, table column, width in characters and kind. Column 0 of every
// grid holds the row's id (0 for a row added on the form).
#include "platform/forms/types.h"

namespace teskal::masters::inm1 {

enum class Celda { Texto, Numero, Fecha, Lista };

struct Columna {
  const char* titulo;
  int ancho;  // twips
  forms::Align alinea;
  const char* campo;
  int largo;  // characters of a text; digits of a number
  Celda celda;
};

struct Grilla {
  const char* nombre;
  const char* pagina;
  const char* encabezado;  // the page's heading; none on the first
  const char* tabla;
  const char* tip;
  // The step names a failure message shows: insert, update, delete.
  const char* pasos[3];
  int columnas;  // data columns, after the id
  Columna columna[4];
};

using forms::Align;

inline constexpr Grilla kGrillas[] = {
    {"TABFAM",
     "Personas",
     nullptr,
     "proph_mae_familia",
     "Adicionar, modificar y/o borrar personas habitantes en el inmueble. <Ins> para adicionar "
     "personas, <Supr> para retirar.",
     {"Insert familia", "Update familia", "Eliminar familia"},
     4,
     {{"Documento ID", 1635, Align::General, "doc_id", 14, Celda::Numero},
      {"Nombre", 4995, Align::Left, "nombre", 50, Celda::Texto},
      {"Parentesco", 1755, Align::General, "parentesco", 10, Celda::Texto},
      {"Fecha Nacim.", 1170, Align::Center, "fecha_nac", 10, Celda::Fecha}}},
    {"TABMAS",
     "Mascotas",
     "Información de Mascotas",
     "proph_mae_mascotas",
     "Adicionar, modificar y/o borrar información de mascotas en el inmueble. <Ins> para "
     "adicionar personas, <Supr> para retirar.",
     {"Insert mascotas", "Update mascota", "Eliminar mascota"},
     2,
     {{"Descripción de la Mascota", 4995, Align::General, "descripcion", 250, Celda::Texto},
      {"Descripción de Vacunas", 4995, Align::Left, "vacunas", 250, Celda::Texto}}},
    {"TABPAR",
     "Parqueaderos",
     "Información de Parqueaderos",
     "proph_mae_parq",
     "Adicionar, modificar y/o borrar parqueaderos vinculados al inmueble",
     {"Insert parqueaderos", "Update parqueaderos", "Eliminar parqueadero"},
     4,
     {{"Zona", 960, Align::General, "parq_zona", 5, Celda::Lista},
      {"Parqueadero", 1635, Align::General, "parq_par", 10, Celda::Lista},
      {"Propio/Arrendado", 1995, Align::Left, "parq_estado", 15, Celda::Lista},
      {"Valor Arriendo Admin", 1995, Align::General, "parq_valor", 14, Celda::Numero}}},
    {"TABVEH",
     "Vehículos",
     "Información de Vehículos",
     "proph_mae_vehiculos",
     "Adicionar, modificar y/o borrar vehículos vinculados al inmueble. <Ins> para adicionar "
     "personas, <Supr> para retirar.",
     {"Insert vehiculo", "Update vehiculo", "Eliminar vehiculo"},
     4,
     {{"Placa", 1635, Align::General, "placa", 10, Celda::Texto},
      {"Marca", 1995, Align::Left, "marca", 20, Celda::Texto},
      {"Tipo", 1995, Align::General, "tipo", 20, Celda::Texto},
      {"Color", 1995, Align::Left, "color", 10, Celda::Texto}}},
    {"TABDEP",
     "Depósitos",
     "Información de Depósitos",
     "proph_mae_dep",
     "Adicionar, modificar y/o borrar depósitos vinculados al inmueble",
     {"Insert depositos", "Update depositos", "Eliminar depositos"},
     2,
     {{"Zona", 960, Align::General, "depo_zona", 5, Celda::Lista},
      {"Depósito", 1635, Align::General, "depo_cod", 10, Celda::Lista}}},
    {"TABPROV",
     "Proveedores",
     "Información de Proveedores",
     "proph_mae_prove",
     "Adicionar, modificar y/o borrar información de proveedores que prestan servicios al "
     "inmueble. <Ins> para adicionar personas, <Supr> para retirar.",
     {"Insert proveedores", "Update proveedores", "Eliminar proveedores"},
     2,
     {{"Proveedor del servicio", 4995, Align::General, "nom_prov", 100, Celda::Texto},
      {"Servicio que presta", 4995, Align::Left, "servicio", 100, Celda::Texto}}},
};

// The parking state column's values, part of the form's design.
inline constexpr const char* kEstadosParqueadero = "Propio|Arrendado|Arrendado Admin";

}  // namespace teskal::masters::inm1
