-- What the sales documents print: the company's tax profile as printed
-- texts, the quotation terms of a document and the exchange rate of a header.

-- reg_ventas, gran_c and autoret are the texts the invoice prints as they
-- stand, blank when the company is not so; autoret replaces the flag of the
-- same name, which no reader of the view took.
CREATE OR REPLACE VIEW vempresas AS
SELECT e.cod,
       CASE WHEN e.clasenit = '31' AND TRIM(e.rsocial) <> '' THEN e.rsocial
            ELSE TRIM(CONCAT_WS(' ', NULLIF(TRIM(e.`1apellido`), ''), NULLIF(TRIM(e.`2apellido`), ''),
                                NULLIF(TRIM(e.`1nombre`), ''), NULLIF(TRIM(e.`2nombre`), '')))
       END AS nombre,
       e.nit, e.dv, e.tipo, e.tipo_ctb, e.emp_logoid, e.tipoconex, e.servidor, e.puerto,
       e.basedatos, e.usuario, e.clave, e.codremota, e.emp_color, e.logotipo,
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

-- The exchange rate of a document in foreign currency.
CALL sp_alterar_tablas_anio('movinv_cab_tpl',
  'ADD COLUMN IF NOT EXISTS cab_trm DECIMAL(14,2) NOT NULL DEFAULT 0');

-- The terms a quotation, order or delivery note prints: attention of,
-- payment form, instalments, VAT and exchange-rate notes, warranty, delivery
-- and validity. One row per header at most.
CREATE TABLE IF NOT EXISTS movinv_ccm_tpl (
  ccm_id INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY,
  cab_id INT UNSIGNED NOT NULL,
  ccm_att VARCHAR(100) NOT NULL DEFAULT '',
  ccm_fpago VARCHAR(50) NOT NULL DEFAULT '',
  ccm_cuota_inicial VARCHAR(50) NOT NULL DEFAULT '',
  ccm_cuotas VARCHAR(50) NOT NULL DEFAULT '',
  ccm_val_cuota VARCHAR(50) NOT NULL DEFAULT '',
  ccm_iva VARCHAR(50) NOT NULL DEFAULT '',
  ccm_trm VARCHAR(50) NOT NULL DEFAULT '',
  ccm_garantia VARCHAR(50) NOT NULL DEFAULT '',
  ccm_entrega VARCHAR(50) NOT NULL DEFAULT '',
  ccm_validez VARCHAR(50) NOT NULL DEFAULT '',
  KEY ix_movinv_ccm_cab (cab_id)
);

-- Years made before the template get their table now.
BEGIN NOT ATOMIC
  DECLARE v_fin INT DEFAULT 0;
  DECLARE v_anio INT;
  DECLARE c CURSOR FOR
    SELECT CAST(RIGHT(table_name, 4) AS UNSIGNED) FROM information_schema.tables
     WHERE table_schema = DATABASE() AND table_type = 'BASE TABLE'
       AND table_name REGEXP '^movinv_cab_[0-9]{4}$'
     ORDER BY 1;
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_fin = 1;
  OPEN c;
  anios: LOOP
    FETCH c INTO v_anio;
    IF v_fin THEN LEAVE anios; END IF;
    CALL sp_crear_tablas_anio(v_anio);
  END LOOP;
  CLOSE c;
END;
