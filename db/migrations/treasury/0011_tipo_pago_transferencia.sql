-- Payment means 30 is DIAN's "Transferencia Crédito": the name the first
-- treasury migration stored was mistyped. Only that stored name is mended,
-- so a name a company changed by hand stays.
UPDATE ref_tipo_pago
SET tpago_nombre = 'Transferencia Crédito'
WHERE tpago_id = 30 AND tpago_nombre = 'Transferecia Crédito';
