-- One row per link of a third party (seller, engineer, employee, ...), with
-- the columns of vterceros and the link kind's id and name.
CREATE OR REPLACE VIEW vtercerosvinc AS
SELECT v.*, l.tvinc_vincid, r.vinc_nombre
  FROM vterceros v
  JOIN tervinculo l ON l.tvinc_terid = v.TER_NIT
  JOIN ref_tervinculos r ON r.vinc_id = l.tvinc_vincid;
