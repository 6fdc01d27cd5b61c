-- The CUFE of an invoice: lower-case hex SHA-384 of the electronic-invoice
-- annex's concatenation, in its order: number (prefix and number), date,
-- time with its offset, value before taxes, "01" and the VAT, "04" and the
-- consumption tax, "03" and the ICA, total, issuer's tax id, buyer's
-- identification, technical key and environment. Amounts with a point and two
-- decimals; dates yyyy-mm-dd.
CREATE OR REPLACE FUNCTION teskalfcufe(p_numfac VARCHAR(50), p_fecfac DATE, p_horfac VARCHAR(20),
                                       p_valfac DECIMAL(20,2), p_valimp1 DECIMAL(20,2),
                                       p_valimp2 DECIMAL(20,2), p_valimp3 DECIMAL(20,2),
                                       p_valtot DECIMAL(20,2), p_nitofe VARCHAR(20),
                                       p_numadq VARCHAR(20), p_cltec VARCHAR(256),
                                       p_ambiente VARCHAR(1))
  RETURNS CHAR(96)
  DETERMINISTIC
  NO SQL
  SQL SECURITY INVOKER
RETURN LOWER(SHA2(CONCAT(p_numfac, DATE_FORMAT(p_fecfac, '%Y-%m-%d'), p_horfac, p_valfac, '01',
                         p_valimp1, '04', p_valimp2, '03', p_valimp3, p_valtot, p_nitofe,
                         p_numadq, p_cltec, p_ambiente), 384));
