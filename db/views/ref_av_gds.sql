-- The distribution systems a ticket is booked through, as the ticket dialog
-- lists them: the company's GDS master (mae_gds) whose codes are numbers of
-- one or two digits, the code's number as the id.
CREATE OR REPLACE VIEW ref_av_gds AS
SELECT empresa, CAST(cod AS UNSIGNED) AS id, nombre
  FROM mae_gds
 WHERE cod REGEXP '^[0-9]{1,2}$';
