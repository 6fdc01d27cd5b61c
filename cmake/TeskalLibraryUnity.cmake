# Unity builds of the libraries: a library's sources compiled a batch to a
# unit, as the tests' are (cmake/TeskalTests.cmake). A form's source includes
# the same platform headers and instantiates the same templates as its
# neighbours, so a unit compiles them once for its batch. Only the ci and asan
# presets use units: in dev an edit recompiles one source.
#
# The files of a unit share one translation unit: two of them must not define
# the same name in an anonymous namespace (or a static one). Give a helper a
# name of its own, or name the file (or its folder) in TESKAL_UNITY_LIBRARY_SKIP,
# relative to the source tree, and it is compiled alone. As for the tests, the
# units go without -Wsubobject-linkage, which takes the included sources for
# headers.
#
# teskal_library_unity() runs once every folder has added its targets.

option(TESKAL_UNITY_LIBRARIES "Compile the library sources in unity batches" OFF)
set(TESKAL_UNITY_LIBRARY_BATCH 8)
# The sources whose file-local helpers (kTitulo, Columna, recortar, ancho...)
# share a name with a neighbour's, found with `ninja -k 0` in build/ci and
# build/asan. A file named here moves every later file of its library into
# another unit, so the list grew until both builds passed; most are forms of
# sales/, stock/ and masters/, which are many and alike.
set(TESKAL_UNITY_LIBRARY_SKIP
    classes/printkit/impinvotro.cpp classes/printkit/impmovrdc.cpp classes/printkit/impprod.cpp
    common/session/password_hash.cpp
    einvoice/frmdianresol.cpp
    reporting/contabilidad/movimientos.cpp reporting/contabilidad/movimientos_auxgen.cpp
    reporting/contabilidad/movimientos_auxsuc.cpp
    reporting/contabilidad/movimientos_comprobantes.cpp
    reporting/contabilidad/movimientos_errores.cpp
    erp/importar/archivo_antiguo.cpp erp/importar/importar_antiguos.cpp erp/importar/importar_antiguos_maestros.cpp
    erp/importar/importar_contable.cpp erp/importar/importar_inventario.cpp erp/importar/importar_marco.cpp
    ledger/frmgenaju.cpp ledger/frmmovcap.cpp ledger/frmmovcap_recuperar.cpp
    loans/frmcred_acciones.cpp
    masters/comprobantes/frmmaecomi.cpp masters/sectores/frmmaeinmwz.cpp masters/sectores/frmmaelumb.cpp masters/sectores/frmmaepres.cpp
    masters/productos/frmmaepro.cpp masters/productos/frmmaepro_mostrar.cpp masters/precios/frmpreciosmargen.cpp
    masters/impuestos/tarifa_impuesto.cpp masters/comprobantes/tipo_comprobante.cpp
    masters/organizacion/frmmaepuc.cpp
    party/partyform_salvar.cpp
    payroll/frmnom_correo.cpp
    plant/frmodp.cpp plant/grabar_odp.cpp
    platform/forms/grid.cpp platform/objects/object.cpp platform/os/paths.cpp
    platform/report/placeholders.cpp platform/report/report_template.cpp
    sales/cotizacion/frmcotiza.cpp sales/cotizacion/frmcotiza_lineas.cpp
    sales/devolucion/frmdevven_grabar.cpp sales/devolucion/frmdevven_lineas.cpp
    sales/factura/frmfacsumarem.cpp sales/factura/frmfactura.cpp
    sales/factura/frmfactura_cliente.cpp sales/factura/frmfactura_encabezado.cpp
    sales/factura/frmfactura_linea_adicionar.cpp sales/factura/frmfactura_linea_bodega.cpp
    sales/factura/frmfactura_linea_detalle.cpp sales/documento/frmlegaliza.cpp
    sales/factura/frmlegalizavstd.cpp sales/factura/frmlegalizazelquor.cpp
    sales/contratos/frmmaelumbfac1_grabar.cpp sales/contratos/frmmaelumbnov.cpp
    sales/pedido/frmmonitorped.cpp sales/pedido/frmpedido2.cpp sales/pedido/frmpedido2_grabar.cpp
    sales/pedido/frmpedido2_lineas.cpp sales/remision/frmremision.cpp
    sales/remision/frmremision_lineas.cpp sales/remision/frmremision_salvar.cpp
    sales/remision/frmremision_traslado.cpp sales/remision/frmretornarem.cpp
    sales/factura/frmsmandato1.cpp sales/pedido/pedido_grabar.cpp sales/pedido/remision_pedido.cpp
    sales/sales_desk.cpp sales/navegador/frmchekfactura.cpp sales/navegador/frmliberafac.cpp
    sales/navegador/frmven.cpp sales/navegador/frmven_anula.cpp
    samples/frmdocmuestras.cpp
    stock/compras/frmcompra_buscar.cpp stock/consignacion/frmconsigna2.cpp
    stock/consignacion/frmconsigna_generar.cpp stock/devcompras/frmdevcompr.cpp
    stock/devcompras/frmdevcompr_grabar.cpp stock/conteos/frmfisico.cpp
    stock/escritorio/frmkit_adicion.cpp stock/lotes_series/frmlotes.cpp
    stock/compras/frmmodcompras.cpp stock/recosteo/frmrecostea.cpp stock/salidas/frmsalida.cpp
    stock/escritorio/impprodbar.cpp stock/lotes_series/frmeseries.cpp stock/lotes_series/frmslotes.cpp
    stock/salidas/frmsalida_grabar.cpp stock/salidas/frmsalida_lineas.cpp
    stockview/frmstockview.cpp stockview/frmstockview_producto.cpp
    treasury/frmmovtes.cpp
    users/frmmanusr2.cpp
)

function(teskal_library_unity)
  if(NOT TESKAL_UNITY_LIBRARIES)
    return()
  endif()
  _teskal_libraries(_targets)
  foreach(t ${_targets})
    get_target_property(_sources ${t} SOURCES)
    list(FILTER _sources INCLUDE REGEX "\\.cpp$")
    list(LENGTH _sources _count)
    if(_count LESS 2)
      continue()
    endif()
    set_target_properties(${t} PROPERTIES UNITY_BUILD ON
                                          UNITY_BUILD_BATCH_SIZE ${TESKAL_UNITY_LIBRARY_BATCH})
    target_compile_options(${t} PRIVATE -Wno-subobject-linkage)
    get_target_property(_dir ${t} SOURCE_DIR)
    foreach(f ${_sources})
      cmake_path(ABSOLUTE_PATH f BASE_DIRECTORY ${_dir} NORMALIZE OUTPUT_VARIABLE _abs)
      file(RELATIVE_PATH _rel ${CMAKE_SOURCE_DIR} ${_abs})
      cmake_path(GET _rel PARENT_PATH _folder)
      if(_rel IN_LIST TESKAL_UNITY_LIBRARY_SKIP OR _folder IN_LIST TESKAL_UNITY_LIBRARY_SKIP)
        set_source_files_properties(${_abs} TARGET_DIRECTORY ${t} PROPERTIES
                                    SKIP_UNITY_BUILD_INCLUSION ON)
      endif()
    endforeach()
  endforeach()
endfunction()
