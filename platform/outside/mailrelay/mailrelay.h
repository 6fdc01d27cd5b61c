#pragma once
// MAILRELAY, the stand-in of the mail program the payroll starts for each
// payslip:
//
//   MAILRELAY mailnom <server> <port> <user> <""> <to> <support> <pdf name> <pdf path>
//
// with the account's password in TESKAL_MAIL_PASSWORD, never on the command
// line. This installation sends no mail over the network: the message (MIME,
// the PDF attached in base64) is written beside the PDF as <pdf path>.eml.
// Exit 0 only when the message was written whole.
#include <string>
#include <vector>

namespace teskal::mailrelay {

// Runs the operation; `error` says in Spanish why it failed (exit code 1 for
// bad arguments, 2 for a file that could not be read or written).
int ejecutar(const std::vector<std::string>& args, const char* clave, std::string& error);

}  // namespace teskal::mailrelay
