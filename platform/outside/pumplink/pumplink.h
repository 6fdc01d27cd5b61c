#pragma once
// PUMPLINK, the station provider's client, stood in without a network: it
// answers a query of the service-station desk from a folder of canned
// provider answers, one JSON file per service (products.json, clients.json,
// sales.json, fesales.json; the demo's are db/demo/eds/), whose text
// "{fecha}" becomes the query's start date (yyyy-mm-dd). Given the log row
// of eds_consultas, it stores the answer for that row's company
// (eds_respuestas) and writes the row's result text.
//
//   PUMPLINK [--respuestas <folder>] <jdbc:mysql://server:port[,server:port...]/db> <user> ""
//            <company, 9 digits> <query id> <service> <start date> <end date>
//
// The account's password comes in TESKAL_DB_PASSWORD and the provider's
// client secret in PUMPLINK_CLIENT_SECRET (never on the command line); the
// folder is $PUMPLINK_RESPUESTAS when not given. Answers 0 when the query
// was answered; otherwise writes why on standard error (and, when it
// reached the row, in its result) and answers 1 (bad arguments 2).
#include <string>
#include <vector>

namespace teskal::pumplink {

int ejecutar(const std::vector<std::string>& argumentos, std::string& error);

}  // namespace teskal::pumplink
