-- The companies' view reads with its reader's rights, not its definer's: a
-- view read as its definer was updatable through it by every session
-- ("UPDATE vempresas SET servidor = ..." rewrote a company's connection). As
-- its invoker, a session reaches through it only what it may reach in
-- empresas: every column it lists (never clave) to read, and changes only for
-- an administrator, whose changes the audit log records.
CREATE OR REPLACE SQL SECURITY INVOKER VIEW vempresas AS
SELECT e.cod,
       CASE WHEN e.clasenit = '31' AND TRIM(e.rsocial) <> '' THEN e.rsocial
            ELSE TRIM(CONCAT_WS(' ', NULLIF(TRIM(e.`1apellido`), ''), NULLIF(TRIM(e.`2apellido`), ''),
                                NULLIF(TRIM(e.`1nombre`), ''), NULLIF(TRIM(e.`2nombre`), '')))
       END AS nombre,
       e.nit, e.dv, e.tipo, e.tipo_ctb, e.emp_logoid, e.tipoconex, e.servidor, e.puerto,
       e.basedatos, e.usuario, e.codremota, e.emp_color, e.logotipo,
       e.emp_pcga, e.clasenit, e.rsocial, e.direccion, e.telefono, e.fax, e.email, e.web,
       e.departamento, d.dep_nombre, e.municipio, m.mun_nombre, e.reg_mercantil, e.actividad1,
       e.resp_iva, e.reg_iva, e.agente_ret, e.granc,
       CASE WHEN e.autoret = 1 THEN 'Autorretenedor' ELSE '' END AS autoret,
       e.resp_ica, e.bod, e.suc, e.cen, e.zon,
       CASE e.reg_iva WHEN 'C' THEN 'Responsable de IVA'
                      WHEN 'S' THEN 'No responsable de IVA' ELSE '' END AS reg_ventas,
       CASE WHEN e.granc = 1 THEN 'Gran Contribuyente' ELSE '' END AS gran_c
  FROM empresas e
  LEFT JOIN ref_departamentos d ON d.dep_codigo = e.departamento
  LEFT JOIN ref_municipios m ON m.mun_departamento = e.departamento AND m.mun_codigo = e.municipio;
