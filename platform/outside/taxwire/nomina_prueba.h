/*
 * Holds the expected XML of three linked payroll documents and their CUNEs, as constants to
 * compare against or to feed to other code. NE101 is the original; NE102 deletes it and NE103
 * replaces it, each naming it by number, CUNE and issue date. A document's CUNE stands in its own
 * constant, in its CUNE attribute and in its QR address, and NE101's also in both adjustments, so
 * changing a hashed field means updating those copies together.
 */
#pragma once
// Payroll documents of the test company (prueba::kNitEmpresa) as the payroll
// builder is to write them, unsigned, their signature's extension left empty:
// an individual payroll of March 2026 and the adjustments that replace and
// delete it.
// Their CUNEs are the SHA-384 of the fields below with the software PIN
// "12345", worked out apart from the program.
namespace teskal::taxwire::prueba {

// The 96 hexadecimal digits of a SHA-384, in two literals that the compiler joins with nothing
// between them. It must stay equal to the hash of kConcatenacionNomina; the adjustments quote it
// as CUNEPred to point back at the original.
inline constexpr const char* kCuneNomina =
    "9e3d709bfac82f403452b68ead331fe31a1075d33b39152e4bcec1bc21bc620156913ace22ffa64b42c32ca6e0be2a"
    "14";
// Fields joined without separators, in this order: number NE101, date 2026-04-02, hour
// 10:15:30-05:00, earnings 2200000.00, deductions 160000.00, net 2040000.00, employer 900123456,
// worker 1020304, document type 102, the PIN and environment 2. Each is written exactly as in the
// XML, with its two decimals or its offset, or the hash changes.
inline constexpr const char* kConcatenacionNomina =
    "NE1012026-04-0210:15:30-05:002200000.00160000.002040000.009001234561020304102123452";
// CUNE of the deletion, NE102. When a hashed field of kNominaEliminar changes, this value and its
// two copies in that document have to be worked out again.
inline constexpr const char* kCuneEliminar =
    "ca82639495ad602669a842ac9a18cbd0380ac88707a7a7c93034ebb3480f8557064a319eee0e3aec4405375e4e7a10"
    "c5";

// The raw literal starts right after the parenthesis because an XML declaration must come first in
// the text. The figures depend on each other: 4% of the salary of 2000000 is 80000, twice that is
// 160000 of deductions; with 200000 of transport the earnings are 2200000 and the net 2040000.
// TiempoLaborado counts both ends, so 2024-02-01 to 2026-03-31 is 790 days.
inline constexpr const char* kNomina = R"xml(<?xml version="1.0" encoding="UTF-8"?>
<NominaIndividual xmlns="dian:gov:co:facturaelectronica:NominaIndividual" xmlns:ext="urn:oasis:names:specification:ubl:schema:xsd:CommonExtensionComponents-2" xmlns:ds="http://www.w3.org/2000/09/xmldsig#" SchemaLocation="">
  <ext:UBLExtensions></ext:UBLExtensions>
  <Periodo FechaIngreso="2024-02-01" FechaLiquidacionInicio="2026-03-01" FechaLiquidacionFin="2026-03-31" TiempoLaborado="790" FechaGen="2026-04-02"/>
  <NumeroSecuenciaXML CodigoTrabajador="E1" Prefijo="NE" Consecutivo="101" Numero="NE101"/>
  <LugarGeneracionXML Pais="CO" DepartamentoEstado="11" MunicipioCiudad="11001" Idioma="es"/>
  <ProveedorXML RazonSocial="ANDINA PRUEBAS SAS" NIT="900123456" DV="7" SoftwareID="56f2ae4e-9812-4fad-9255-08fcfcd5ccb0" SoftwareSC="0"/>
  <CodigoQR>https://catalogo-vpfe-hab.dian.gov.co/document/searchqr?documentkey=9e3d709bfac82f403452b68ead331fe31a1075d33b39152e4bcec1bc21bc620156913ace22ffa64b42c32ca6e0be2a14</CodigoQR>
  <InformacionGeneral Version="V1.0: Documento Soporte de Pago de Nómina Electrónica" Ambiente="2" TipoXML="102" CUNE="9e3d709bfac82f403452b68ead331fe31a1075d33b39152e4bcec1bc21bc620156913ace22ffa64b42c32ca6e0be2a14" EncripCUNE="CUNE-SHA384" FechaGen="2026-04-02" HoraGen="10:15:30-05:00" PeriodoNomina="5" TipoMoneda="COP"/>
  <Empleador RazonSocial="ANDINA PRUEBAS SAS" NIT="900123456" DV="7" Pais="CO" DepartamentoEstado="11" MunicipioCiudad="11001" Direccion="Calle 1 # 2-3"/>
  <Trabajador TipoTrabajador="01" SubTipoTrabajador="00" AltoRiesgoPension="false" TipoDocumento="13" NumeroDocumento="1020304" PrimerApellido="PÉREZ" SegundoApellido="GÓMEZ" PrimerNombre="MARÍA" LugarTrabajoPais="CO" LugarTrabajoDepartamentoEstado="11" LugarTrabajoMunicipioCiudad="11001" LugarTrabajoDireccion="Calle 1 # 2-3" SalarioIntegral="false" TipoContrato="2" Sueldo="2000000.00" CodigoTrabajador="E1"/>
  <Pago Forma="1" Metodo="42" Banco="Banco Uno" TipoCuenta="Ahorros" NumeroCuenta="123"/>
  <FechasPagos><FechaPago>2026-03-31</FechaPago></FechasPagos>
  <Devengados>
    <Basico DiasTrabajados="30" SueldoTrabajado="2000000.00"/>
    <Transporte AuxilioTransporte="200000.00"/>
  </Devengados>
  <Deducciones>
    <Salud Porcentaje="4.00" Deduccion="80000.00"/>
    <FondoPension Porcentaje="4.00" Deduccion="80000.00"/>
  </Deducciones>
  <DevengadosTotal>2200000.00</DevengadosTotal>
  <DeduccionesTotal>160000.00</DeduccionesTotal>
  <ComprobanteTotal>2040000.00</ComprobanteTotal>
</NominaIndividual>)xml";

// A deletion carries TipoNota 2 and the identity of what it deletes, with no period, worker,
// payment or totals. It has its own number, issue date and document type, 103; the predecessor
// block keeps 2026-04-02 because it describes NE101.
inline constexpr const char* kNominaEliminar = R"xml(<?xml version="1.0" encoding="UTF-8"?>
<NominaIndividualDeAjuste xmlns="dian:gov:co:facturaelectronica:NominaIndividualDeAjuste" xmlns:ext="urn:oasis:names:specification:ubl:schema:xsd:CommonExtensionComponents-2" xmlns:ds="http://www.w3.org/2000/09/xmldsig#" SchemaLocation="">
  <ext:UBLExtensions></ext:UBLExtensions>
  <TipoNota>2</TipoNota>
  <Eliminar>
    <EliminandoPredecesor NumeroPred="NE101" CUNEPred="9e3d709bfac82f403452b68ead331fe31a1075d33b39152e4bcec1bc21bc620156913ace22ffa64b42c32ca6e0be2a14" FechaGenPred="2026-04-02"/>
    <NumeroSecuenciaXML Prefijo="NE" Consecutivo="102" Numero="NE102"/>
    <LugarGeneracionXML Pais="CO" DepartamentoEstado="11" MunicipioCiudad="11001" Idioma="es"/>
    <ProveedorXML RazonSocial="ANDINA PRUEBAS SAS" NIT="900123456" DV="7" SoftwareID="56f2ae4e-9812-4fad-9255-08fcfcd5ccb0" SoftwareSC="0"/>
    <CodigoQR>https://catalogo-vpfe-hab.dian.gov.co/document/searchqr?documentkey=ca82639495ad602669a842ac9a18cbd0380ac88707a7a7c93034ebb3480f8557064a319eee0e3aec4405375e4e7a10c5</CodigoQR>
    <InformacionGeneral Version="V1.0: Nota de Ajuste de Documento Soporte de Pago de Nómina Electrónica" Ambiente="2" TipoXML="103" CUNE="ca82639495ad602669a842ac9a18cbd0380ac88707a7a7c93034ebb3480f8557064a319eee0e3aec4405375e4e7a10c5" EncripCUNE="CUNE-SHA384" FechaGen="2026-04-05" HoraGen="11:00:00-05:00"/>
    <Empleador RazonSocial="ANDINA PRUEBAS SAS" NIT="900123456" DV="7" Pais="CO" DepartamentoEstado="11" MunicipioCiudad="11001" Direccion="Calle 1 # 2-3"/>
  </Eliminar>
</NominaIndividualDeAjuste>)xml";

// Differs from kCuneNomina although the pay amounts are the same, because the number, issue date,
// hour and document type are others.
inline constexpr const char* kCuneReemplazar =
    "17c81da9cd704a5d49cdd74976e6d01a95377baea7288fc8ccdbec7a58762340dc3c48004b1d0f0a070d9a53a88dd0"
    "ee";

// A replacement carries TipoNota 1 and restates the whole payroll inside Reemplazar; here period,
// worker, payment and amounts equal those of kNomina. It points at NE101 and not at the deletion
// NE102, so both adjustments start from the same original.
inline constexpr const char* kNominaReemplazar = R"xml(<?xml version="1.0" encoding="UTF-8"?>
<NominaIndividualDeAjuste xmlns="dian:gov:co:facturaelectronica:NominaIndividualDeAjuste" xmlns:ext="urn:oasis:names:specification:ubl:schema:xsd:CommonExtensionComponents-2" xmlns:ds="http://www.w3.org/2000/09/xmldsig#" SchemaLocation="">
  <ext:UBLExtensions></ext:UBLExtensions>
  <TipoNota>1</TipoNota>
  <Reemplazar>
    <ReemplazandoPredecesor NumeroPred="NE101" CUNEPred="9e3d709bfac82f403452b68ead331fe31a1075d33b39152e4bcec1bc21bc620156913ace22ffa64b42c32ca6e0be2a14" FechaGenPred="2026-04-02"/>
    <Periodo FechaIngreso="2024-02-01" FechaLiquidacionInicio="2026-03-01" FechaLiquidacionFin="2026-03-31" TiempoLaborado="790" FechaGen="2026-04-02"/>
    <NumeroSecuenciaXML CodigoTrabajador="E1" Prefijo="NE" Consecutivo="103" Numero="NE103"/>
    <LugarGeneracionXML Pais="CO" DepartamentoEstado="11" MunicipioCiudad="11001" Idioma="es"/>
    <ProveedorXML RazonSocial="ANDINA PRUEBAS SAS" NIT="900123456" DV="7" SoftwareID="56f2ae4e-9812-4fad-9255-08fcfcd5ccb0" SoftwareSC="0"/>
    <CodigoQR>https://catalogo-vpfe-hab.dian.gov.co/document/searchqr?documentkey=17c81da9cd704a5d49cdd74976e6d01a95377baea7288fc8ccdbec7a58762340dc3c48004b1d0f0a070d9a53a88dd0ee</CodigoQR>
    <InformacionGeneral Version="V1.0: Nota de Ajuste de Documento Soporte de Pago de Nómina Electrónica" Ambiente="2" TipoXML="103" CUNE="17c81da9cd704a5d49cdd74976e6d01a95377baea7288fc8ccdbec7a58762340dc3c48004b1d0f0a070d9a53a88dd0ee" EncripCUNE="CUNE-SHA384" FechaGen="2026-04-06" HoraGen="09:00:00-05:00" PeriodoNomina="5" TipoMoneda="COP"/>
    <Empleador RazonSocial="ANDINA PRUEBAS SAS" NIT="900123456" DV="7" Pais="CO" DepartamentoEstado="11" MunicipioCiudad="11001" Direccion="Calle 1 # 2-3"/>
    <Trabajador TipoTrabajador="01" SubTipoTrabajador="00" AltoRiesgoPension="false" TipoDocumento="13" NumeroDocumento="1020304" PrimerApellido="PÉREZ" SegundoApellido="GÓMEZ" PrimerNombre="MARÍA" LugarTrabajoPais="CO" LugarTrabajoDepartamentoEstado="11" LugarTrabajoMunicipioCiudad="11001" LugarTrabajoDireccion="Calle 1 # 2-3" SalarioIntegral="false" TipoContrato="2" Sueldo="2000000.00" CodigoTrabajador="E1"/>
    <Pago Forma="1" Metodo="42" Banco="Banco Uno" TipoCuenta="Ahorros" NumeroCuenta="123"/>
    <FechasPagos><FechaPago>2026-03-31</FechaPago></FechasPagos>
    <Devengados>
      <Basico DiasTrabajados="30" SueldoTrabajado="2000000.00"/>
      <Transporte AuxilioTransporte="200000.00"/>
    </Devengados>
    <Deducciones>
      <Salud Porcentaje="4.00" Deduccion="80000.00"/>
      <FondoPension Porcentaje="4.00" Deduccion="80000.00"/>
    </Deducciones>
    <DevengadosTotal>2200000.00</DevengadosTotal>
    <DeduccionesTotal>160000.00</DeduccionesTotal>
    <ComprobanteTotal>2040000.00</ComprobanteTotal>
  </Reemplazar>
</NominaIndividualDeAjuste>)xml";

}  // namespace teskal::taxwire::prueba
