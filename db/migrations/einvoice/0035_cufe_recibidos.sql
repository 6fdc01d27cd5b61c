-- A received document's CUFE or CUDE is fep_cufe, beside the fep_xml it
-- comes with: the name its loader and the desk's checks give it.
ALTER TABLE movinv_cab_fe_prv RENAME COLUMN doc_cufe TO fep_cufe;
