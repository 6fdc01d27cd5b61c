-- The CUNE of a payroll document: lower-case hex SHA-384 of the
-- electronic-payroll annex's concatenation, in its order: number (prefix and
-- consecutive), generation date and time with its offset, earnings,
-- deductions and the payslip's total (a point and two decimals), the
-- employer's tax id, the worker's document, the XML kind ('102', '103'), the
-- company's software PIN and the environment. The PIN comes from the
-- program, which opens it from its sealed copy (fe_config.fe_sw_pin):
-- nothing here reads or keeps it.
CREATE OR REPLACE FUNCTION teskalfcune(p_numne VARCHAR(40), p_fecne DATE, p_horne VARCHAR(20),
                                       p_valdev DECIMAL(20,2), p_valded DECIMAL(20,2),
                                       p_valtol DECIMAL(20,2), p_nitne VARCHAR(20),
                                       p_docemp VARCHAR(20), p_tipoxml CHAR(3),
                                       p_pin VARCHAR(512), p_ambiente VARCHAR(1))
  RETURNS CHAR(96)
  DETERMINISTIC
  NO SQL
  SQL SECURITY INVOKER
  RETURN LOWER(SHA2(CONCAT(p_numne, DATE_FORMAT(p_fecne, '%Y-%m-%d'), p_horne, p_valdev, p_valded,
                           p_valtol, p_nitne, p_docemp, p_tipoxml, p_pin, p_ambiente), 384));

-- The software security code of a payroll document (ProveedorXML
-- SoftwareSC): SHA-384 of the payroll software's id, its PIN and the
-- document's number.
CREATE OR REPLACE FUNCTION teskalfscnom(p_sw_id VARCHAR(512), p_pin VARCHAR(512),
                                        p_numne VARCHAR(40))
  RETURNS CHAR(96)
  DETERMINISTIC
  NO SQL
  SQL SECURITY INVOKER
  RETURN LOWER(SHA2(CONCAT(p_sw_id, p_pin, p_numne), 384));
