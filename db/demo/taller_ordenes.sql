-- The workshop's reception on the demo company: the mechanic who receives
-- the motorcycles is linked as the company's engineer, so the receiver's
-- search ("Responsable de Recibo", F7) lists her. Written once with the demo.
INSERT IGNORE INTO tervinculo (tvinc_terid, tvinc_vincid)
SELECT 52413987, vinc_id FROM ref_tervinculos WHERE vinc_nombre = 'Ingeniero';
