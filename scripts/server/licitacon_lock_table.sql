-- The table whose one row keeps two LicitaCon runs on one year's database apart. A run that
-- does not find it creates it, which only the database's owner may do; with another account,
-- create it once as the owner or SYSDBA, connected to ARQ<ano>/VESKA<ano>.FDB. The rights go to
-- the program's account only (another name: change it here too).

CREATE TABLE KOVAL_TRAVA_LICITACON (CODIGO INTEGER NOT NULL PRIMARY KEY);
GRANT SELECT, INSERT, UPDATE ON KOVAL_TRAVA_LICITACON TO USER ZOBRIA;

COMMIT;
