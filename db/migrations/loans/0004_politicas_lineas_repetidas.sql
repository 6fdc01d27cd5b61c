-- A policy's lines are stored as the form's grid holds them: a shareholder
-- may stand on two lines; only their total is checked.
ALTER TABLE cred_pol_det DROP INDEX ux_cred_pol_det_accionista;
