#include "common/validacion/val_organizacion.h"

using teskal::common::Mensaje;
using teskal::common::detail::validarUnaFila;
using teskal::data::Recordset;
using teskal::records::Digits;
using teskal::records::Text;

void VALSUC(const Text<3>& modo, const Text<200>& conexion, const Digits<9>& empresa,
            const Text<5>& codigo, SUCURSAL_VAL_T& resultado, Text<1>& valido, Mensaje& mensaje) {
  validarUnaFila(modo, conexion, "VALSUC",
                 "SELECT * FROM mae_sucursales WHERE empresa = ? AND cod = ?",
                 {empresa.value(), codigo.str()}, SUCURSAL_VAL_T{}, resultado, valido, mensaje,
                 "** No Existe la Sucursal **", [](const Recordset& rs, SUCURSAL_VAL_T& r) {
                   r.nombre = rs["nombre"].str();
                   r.bodega = rs["bodega"].decimal();
                   r.zona = rs["zona"].str();
                   r.centro = rs["centro"].str();
                   r.vendedor = rs["vendedor"].decimal();
                   r.lp = rs["lp"].decimal();
                   r.suc_fac = rs["suc_fac"].str();
                 });
}

void VALBOD(const Text<3>& modo, teskal::data::Connection& conexion, const Digits<9>& empresa,
            const Digits<4>& codigo, BODEGA_VAL_T& resultado, Text<1>& valido, Mensaje& mensaje) {
  auto leer = [](const Recordset& rs, BODEGA_VAL_T& r) {
    r.nombre = rs["nombre"].str();
    r.comprobantes = rs["comprobantes"].decimal();
    r.controlinv = rs["controlinv"].decimal();
    r.bod_nit = rs["bod_nit"].decimal();
    r.consigna = rs["consigna"].decimal();
  };
  const char* noExiste = "** No Existe la Bodega o No está autorizado a su uso **";
  // Copied first: the result parameter may change under the check.
  const BODEGA_VAL_T inicial = resultado;
  if (inicial.tipo_usuario == "A") {
    validarUnaFila(
        modo, conexion, "VALBOD", "SELECT * FROM mae_bodegas WHERE empresa = ? AND cod = ?",
        {empresa.value(), codigo.value()}, inicial, resultado, valido, mensaje, noExiste, leer);
    return;
  }
  validarUnaFila(modo, conexion, "VALBOD",
                 "SELECT mae_bodegas.* FROM mae_bodegas LEFT JOIN usu_permisos "
                 "ON usu_permisos.empresa = mae_bodegas.empresa "
                 "AND usu_permisos.op_com = mae_bodegas.cod "
                 "WHERE mae_bodegas.empresa = ? AND mae_bodegas.cod = ? "
                 "AND usu_permisos.op_tipo = 'bod' AND usu_permisos.id = ?",
                 {empresa.value(), codigo.value(), inicial.usuario.str()}, inicial, resultado,
                 valido, mensaje, noExiste, leer);
}

void VALPROY(const Text<3>& modo, const Text<200>& conexion, const Digits<9>& empresa,
             const Text<5>& codigo, PROYECTO_VAL_T& resultado, Text<1>& valido, Mensaje& mensaje) {
  validarUnaFila(modo, conexion, "VALPROY",
                 "SELECT * FROM mae_proyectos WHERE empresa = ? AND cod = ?",
                 {empresa.value(), codigo.str()}, PROYECTO_VAL_T{}, resultado, valido, mensaje,
                 "** No Existe el Proyecto **",
                 [](const Recordset& rs, PROYECTO_VAL_T& r) { r.nombre = rs["nombre"].str(); });
}

void VALZON(const Text<3>& modo, const Text<200>& conexion, const Digits<9>& empresa,
            const Text<5>& codigo, ZONA_VAL_T& resultado, Text<1>& valido, Mensaje& mensaje) {
  validarUnaFila(modo, conexion, "VALZON", "SELECT * FROM mae_zonas WHERE empresa = ? AND cod = ?",
                 {empresa.value(), codigo.str()}, ZONA_VAL_T{}, resultado, valido, mensaje,
                 "** No Existe la Zona **", [](const Recordset& rs, ZONA_VAL_T& r) {
                   r.nombre = rs["nombre"].str();
                   r.sucursal = rs["sucursal"].str();
                   r.centro = rs["centro"].str();
                   r.vendedor = rs["vendedor"].decimal();
                 });
}

void VALVEN(const Text<3>& modo, const Text<200>& conexion, const Digits<18>& nit,
            VENDEDOR_VAL_T& resultado, Text<1>& valido, Mensaje& mensaje) {
  validarUnaFila(modo, conexion, "VALVEN", "SELECT * FROM vterceros WHERE ter_nit = ?",
                 {nit.value()}, VENDEDOR_VAL_T{}, resultado, valido, mensaje,
                 "** No Existe el Tercero **", [](const Recordset& rs, VENDEDOR_VAL_T& r) {
                   r.TER_NOMBRE = rs["TER_NOMBRE"].str();
                   r.TER_DV = rs["TER_DV"].decimal();
                   r.TER_DIR = rs["TER_DIR"].str();
                   r.TER_TEL = rs["TER_TEL"].str();
                   r.mun_nombre = rs["mun_nombre"].str();
                 });
}
