#pragma once
// Checks of a branch, warehouse, project, zone or seller code typed in a
// document, against the company's masters (see common/validacion/validacion.h for the
// flag, message and result rules). Each acts on mode "MOV" only; a stored
// code matches apart from trailing blanks. The warehouse check reads on the
// caller's connection (it runs at every line of a document); the others open
// a connection of their own from the connection text.

#include "common/validacion/validacion.h"
#include "platform/records/records.h"

// Branch (VALSUC).
struct SUCURSAL_VAL_T : teskal::records::Record<SUCURSAL_VAL_T> {
  teskal::records::Text<100> nombre;
  teskal::records::Digits<4> bodega;
  teskal::records::Text<5> zona;
  teskal::records::Text<5> centro;
  teskal::records::Digits<14> vendedor;  // tax id of the seller
  teskal::records::Digits<1> lp;         // price list
  teskal::records::Text<5> suc_fac;      // permanent invoice prefix
  teskal::records::Text<366> resto;
};
static_assert(teskal::records::widthOf<SUCURSAL_VAL_T>() == 500);

// Warehouse (VALBOD). The caller fills `usuario` and `tipo_usuario` from
// LINKAGE-USUARIO; they and `resto` come back as passed.
struct BODEGA_VAL_T : teskal::records::Record<BODEGA_VAL_T> {
  teskal::records::Text<100> nombre;
  teskal::records::Digits<1> comprobantes;
  teskal::records::Digits<1> controlinv;
  teskal::records::Text<20> usuario;
  teskal::records::Text<1> tipo_usuario;  // "A": administrator, no right is asked
  teskal::records::Digits<18> bod_nit;
  teskal::records::Digits<1> consigna;
  teskal::records::Text<358> resto;
};
static_assert(teskal::records::widthOf<BODEGA_VAL_T>() == 500);

// Project (VALPROY).
struct PROYECTO_VAL_T : teskal::records::Record<PROYECTO_VAL_T> {
  teskal::records::Text<100> nombre;
  teskal::records::Text<400> resto;
};
static_assert(teskal::records::widthOf<PROYECTO_VAL_T>() == 500);

// Zone (VALZON).
struct ZONA_VAL_T : teskal::records::Record<ZONA_VAL_T> {
  teskal::records::Text<100> nombre;
  teskal::records::Text<5> sucursal;
  teskal::records::Text<5> centro;
  teskal::records::Digits<14> vendedor;
  teskal::records::Text<376> resto;
};
static_assert(teskal::records::widthOf<ZONA_VAL_T>() == 500);

// Seller (VALVEN): any existing third party; positions 1-221 are those of
// the VALTER record.
struct VENDEDOR_VAL_T : teskal::records::Record<VENDEDOR_VAL_T> {
  teskal::records::Text<100> TER_NOMBRE;
  teskal::records::Digits<1> TER_DV;
  teskal::records::Text<50> TER_DIR;
  teskal::records::Text<20> TER_TEL;
  teskal::records::Text<50> mun_nombre;
  teskal::records::Text<279> resto;
};
static_assert(teskal::records::widthOf<VENDEDOR_VAL_T>() == 500);

// "** No Existe la Sucursal **"
void VALSUC(const teskal::records::Text<3>& modo, const teskal::records::Text<200>& conexion,
            const teskal::records::Digits<9>& empresa, const teskal::records::Text<5>& codigo,
            SUCURSAL_VAL_T& resultado, teskal::records::Text<1>& valido,
            teskal::common::Mensaje& mensaje);

// A user of kind "A" finds any warehouse of the company; any other only one
// on which he holds a warehouse right ('bod') in that company. A missing
// right reads as a missing warehouse:
// "** No Existe la Bodega o No está autorizado a su uso **"
void VALBOD(const teskal::records::Text<3>& modo, teskal::data::Connection& conexion,
            const teskal::records::Digits<9>& empresa, const teskal::records::Digits<4>& codigo,
            BODEGA_VAL_T& resultado, teskal::records::Text<1>& valido,
            teskal::common::Mensaje& mensaje);

// "** No Existe el Proyecto **"
void VALPROY(const teskal::records::Text<3>& modo, const teskal::records::Text<200>& conexion,
             const teskal::records::Digits<9>& empresa, const teskal::records::Text<5>& codigo,
             PROYECTO_VAL_T& resultado, teskal::records::Text<1>& valido,
             teskal::common::Mensaje& mensaje);

// "** No Existe la Zona **"
void VALZON(const teskal::records::Text<3>& modo, const teskal::records::Text<200>& conexion,
            const teskal::records::Digits<9>& empresa, const teskal::records::Text<5>& codigo,
            ZONA_VAL_T& resultado, teskal::records::Text<1>& valido,
            teskal::common::Mensaje& mensaje);

// Third parties are shared by every company: no company parameter.
// "** No Existe el Tercero **"
void VALVEN(const teskal::records::Text<3>& modo, const teskal::records::Text<200>& conexion,
            const teskal::records::Digits<18>& nit, VENDEDOR_VAL_T& resultado,
            teskal::records::Text<1>& valido, teskal::common::Mensaje& mensaje);
