-- Rights of the program's account ZOBRIA on the chart of accounts' database
-- QUIMEL/TCE_PCASP.FDB, which the reports read. Run as the database's owner or SYSDBA.

GRANT SELECT ON TABCATEC TO USER ZOBRIA;

COMMIT;
