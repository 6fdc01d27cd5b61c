-- Whether a concept's earnings count in the contribution base (IBC), a
-- column of its own: nconc_valbase is the concept's base for computing its
-- novelties, the number the concepts form keeps (an hours concept's 100),
-- and read as "counts when 1" it left such a concept out of the base. A row
-- that does not say counts unless its base is 0, as the rows stored before
-- meant; the transport aid and the service bonus never count (the
-- settlement's own rule, whatever their row).
ALTER TABLE nom_mae_conc
  ADD COLUMN IF NOT EXISTS nconc_ibc TINYINT UNSIGNED NOT NULL DEFAULT (nconc_valbase <> 0)
    AFTER nconc_valbase;
UPDATE nom_mae_conc SET nconc_ibc = IF(nconc_valbase <> 0, 1, 0);
