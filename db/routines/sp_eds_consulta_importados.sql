-- The company's station sales of a day range (the dates as the desk's date
-- boxes give them, yyyy/mm/dd or yyyy-mm-dd, both days included) and, unless
-- p_nit is 0, of one customer: one row per sale with its payment count.
CREATE OR REPLACE PROCEDURE sp_eds_consulta_importados(IN p_empresa INT UNSIGNED,
                                                       IN p_fecini VARCHAR(10),
                                                       IN p_fecfin VARCHAR(10),
                                                       IN p_nit BIGINT UNSIGNED)
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_desde DATE DEFAULT STR_TO_DATE(REPLACE(p_fecini, '-', '/'), '%Y/%m/%d');
  DECLARE v_hasta DATE DEFAULT STR_TO_DATE(REPLACE(p_fecfin, '-', '/'), '%Y/%m/%d');
  SELECT s.id, s.prefix, s.document, DATE_FORMAT(s.date_sale, '%Y/%m/%d %H:%i:%s') AS date_sale,
         s.total, s.plate, s.terminal_name, s.face, s.hose, s.customer_document,
         s.customer_first_name, s.teskalid, s.remisiones,
         (SELECT COUNT(*) FROM eds_sales_pagos p
           WHERE p.empresa = s.empresa AND p.sale_id = s.id) AS numpagos
    FROM eds_sales_cab s
   WHERE s.empresa = p_empresa
     AND s.date_sale >= v_desde AND s.date_sale < v_hasta + INTERVAL 1 DAY
     AND (p_nit = 0 OR s.customer_document = p_nit)
   ORDER BY s.date_sale, s.id;
END;
