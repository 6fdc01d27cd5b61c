-- The sales a sales or electronic-sales query of the company fetched
-- (p_servicio 'sales' or 'fesales'), into the company's station sales with
-- their products and payments, keyed by the provider's ids, and the
-- payment forms they name into the station's payment forms. A sale already
-- there takes the answer again unless a document of the system was made from
-- it; its products are its answer's; a payment already there is not added
-- again. Marks the query imported. Runs in the caller's unit of work;
-- writes no table outside eds_*. Called by sp_eds_facturas and
-- sp_eds_facturas_fe.
CREATE OR REPLACE PROCEDURE sp_eds_importar_ventas(IN p_empresa INT UNSIGNED,
                                                   IN p_consulta BIGINT UNSIGNED,
                                                   IN p_servicio VARCHAR(10))
  MODIFIES SQL DATA
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_respuesta LONGTEXT DEFAULT (
    SELECT r.respuesta FROM eds_consultas c JOIN eds_respuestas r ON r.consulta = c.id
     WHERE c.id = p_consulta AND c.empresa = p_empresa AND c.eds_servicio = p_servicio);
  IF v_respuesta IS NULL OR p_servicio NOT IN ('sales', 'fesales') THEN
    SIGNAL SQLSTATE '45000'
      SET MESSAGE_TEXT = 'La consulta no es de ventas de la empresa o no tiene respuesta del proveedor';
  END IF;
  INSERT INTO eds_sales_cab (empresa, id, prefix, document, date_sale, total, plate,
                             terminal_name, face, hose, customer_document, customer_first_name,
                             default_payment_code, default_payment_name, default_payment_value,
                             electronica, consulta)
  SELECT p_empresa, j.id, IFNULL(j.prefijo, ''), IFNULL(j.documento, ''), j.fecha,
         IFNULL(j.importe, 0), IFNULL(j.placa, ''), IFNULL(j.terminal, ''), IFNULL(j.cara, ''),
         IFNULL(j.manguera, ''), IFNULL(j.cliente, 0), IFNULL(j.nombre, ''),
         IFNULL(j.pago_cod, ''), IFNULL(j.pago_nom, ''), IFNULL(j.pago_valor, 0),
         p_servicio = 'fesales', p_consulta
    FROM JSON_TABLE(v_respuesta, '$[*]' COLUMNS (
           id BIGINT UNSIGNED PATH '$.id',
           prefijo VARCHAR(5) PATH '$.prefix',
           documento VARCHAR(18) PATH '$.document',
           fecha DATETIME PATH '$.date_sale',
           importe DECIMAL(18,2) PATH '$.total',
           placa VARCHAR(10) PATH '$.plate',
           terminal VARCHAR(50) PATH '$.terminal_name',
           cara VARCHAR(11) PATH '$.face',
           manguera VARCHAR(11) PATH '$.hose',
           cliente BIGINT UNSIGNED PATH '$.customer_document',
           nombre VARCHAR(100) PATH '$.customer_first_name',
           pago_cod VARCHAR(10) PATH '$.default_payment.code',
           pago_nom VARCHAR(50) PATH '$.default_payment.name',
           pago_valor DECIMAL(18,2) PATH '$.default_payment.value')) j
   WHERE j.id IS NOT NULL
  ON DUPLICATE KEY UPDATE
    prefix = IF(teskalid = 0, VALUES(prefix), prefix),
    document = IF(teskalid = 0, VALUES(document), document),
    date_sale = IF(teskalid = 0, VALUES(date_sale), date_sale),
    total = IF(teskalid = 0, VALUES(total), total),
    plate = IF(teskalid = 0, VALUES(plate), plate),
    terminal_name = IF(teskalid = 0, VALUES(terminal_name), terminal_name),
    face = IF(teskalid = 0, VALUES(face), face),
    hose = IF(teskalid = 0, VALUES(hose), hose),
    customer_document = IF(teskalid = 0, VALUES(customer_document), customer_document),
    customer_first_name = IF(teskalid = 0, VALUES(customer_first_name), customer_first_name),
    default_payment_code = IF(teskalid = 0, VALUES(default_payment_code), default_payment_code),
    default_payment_name = IF(teskalid = 0, VALUES(default_payment_name), default_payment_name),
    default_payment_value = IF(teskalid = 0, VALUES(default_payment_value), default_payment_value);

  INSERT INTO eds_sales_det (empresa, sale_id, linea, product_ref, quantity, price, total)
  SELECT p_empresa, j.id, j.linea, IFNULL(j.referencia, ''), IFNULL(j.cantidad, 0),
         IFNULL(j.precio, 0), IFNULL(j.valor, 0)
    FROM JSON_TABLE(v_respuesta, '$[*]' COLUMNS (
           id BIGINT UNSIGNED PATH '$.id',
           NESTED PATH '$.products[*]' COLUMNS (
             linea FOR ORDINALITY,
             referencia VARCHAR(20) PATH '$.reference',
             cantidad DECIMAL(14,3) PATH '$.quantity',
             precio DECIMAL(18,2) PATH '$.price',
             valor DECIMAL(18,2) PATH '$.total'))) j
   WHERE j.linea IS NOT NULL
     AND EXISTS (SELECT 1 FROM eds_sales_cab s
                  WHERE s.empresa = p_empresa AND s.id = j.id AND s.teskalid = 0)
  ON DUPLICATE KEY UPDATE product_ref = VALUES(product_ref), quantity = VALUES(quantity),
                          price = VALUES(price), total = VALUES(total);

  INSERT INTO eds_sales_pagos (empresa, id, sale_id, value, code, name)
  SELECT p_empresa, j.pago, j.id, IFNULL(j.valor, 0), IFNULL(j.codigo, ''), IFNULL(j.nombre, '')
    FROM JSON_TABLE(v_respuesta, '$[*]' COLUMNS (
           id BIGINT UNSIGNED PATH '$.id',
           NESTED PATH '$.payments[*]' COLUMNS (
             pago BIGINT UNSIGNED PATH '$.id',
             valor DECIMAL(18,2) PATH '$.value',
             codigo VARCHAR(10) PATH '$.code',
             nombre VARCHAR(50) PATH '$.name'))) j
   WHERE j.pago IS NOT NULL
     AND NOT EXISTS (SELECT 1 FROM eds_sales_pagos p
                      WHERE p.empresa = p_empresa AND p.sale_id = j.id AND p.id = j.pago);

  INSERT INTO eds_cuentas_fpago (empresa, eds_cod_pago, eds_nom_pago)
  SELECT p_empresa, p.code, MAX(p.name) FROM eds_sales_pagos p
   WHERE p.empresa = p_empresa AND p.code <> ''
     AND p.sale_id IN (SELECT s.id FROM eds_sales_cab s
                        WHERE s.empresa = p_empresa AND s.consulta = p_consulta)
   GROUP BY p.code
  ON DUPLICATE KEY UPDATE eds_cod_pago = eds_cod_pago;

  UPDATE eds_consultas SET eds_transfer = 1 WHERE id = p_consulta AND empresa = p_empresa;
END;
