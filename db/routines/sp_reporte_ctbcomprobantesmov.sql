-- TeskalERP's voucher listing: the five arguments its call carries (company,
-- period, voucher type, closing flag); the active vouchers only, a voucher's
-- lines in their order. The point of sale's listing, which also lists the
-- annulled vouchers and orders the lines by account, calls
-- sp_reporte_ctbcomprobantesmov_pv with its two flags.
CREATE OR REPLACE PROCEDURE sp_reporte_ctbcomprobantesmov(IN p_empresa INT UNSIGNED,
                                                          IN p_fecini DATE, IN p_fecfin DATE,
                                                          IN p_tipo VARCHAR(5),
                                                          IN p_cierre VARCHAR(1))
  SQL SECURITY INVOKER
BEGIN
  CALL sp_reporte_ctbcomprobantesmov_pv(p_empresa, p_fecini, p_fecfin, p_tipo, p_cierre, 'N', 'N');
END;
