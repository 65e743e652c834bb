// Every command as a child process: what it prints, how it ends, what it leaves.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "cli/ProgramTest.h"
#include "store/sqlite/Connection.h"
#include "support/company_text.h"

namespace pactora::cli {
namespace {

using nlohmann::json;
using testing::AllOf;
using testing::HasSubstr;
using testing::StartsWith;

const std::string kOrder =
    std::string(R"({"address": {"Name": "Beispiel AG"}, )") + support::kRecord + "}";

std::string OneLine(std::string text) {
  std::replace(text.begin(), text.end(), '\n', ' ');
  return text + '\n';
}

bool IsOneLine(const std::string& text) {
  return std::count(text.begin(), text.end(), '\n') == 1 && text.back() == '\n';
}

class Commands : public ProgramTest {};

TEST_F(Commands, HelpAndVersionAreThereForEverything) {
  const std::string help = Run({"--help"}).out;
  for (const char* command : {"init", "import", "export", "new-contract", "run", "list", "check"}) {
    EXPECT_THAT(help, HasSubstr(command));
    const Ended of_command = Run({command, "--help"});
    EXPECT_EQ(of_command.status, 0) << command;
    EXPECT_THAT(of_command.out, HasSubstr("DB")) << command;
  }
  const Ended version = Run({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "pactora 2.9.2\n");
}

TEST_F(Commands, AContractFromAFileStandsInTheListsAndTheCheckIsSilent) {
  std::string order = kOrder;
  order.replace(order.find("\"Wartung\""), 9, "\"Prüfung\"");
  const Ended made = Run({"new-contract", db, "-", "--json"}, order);
  ASSERT_EQ(made.status, 0) << made.error;
  const json result = json::parse(made.out);
  EXPECT_EQ(result["Vertragnummer"], "00000001");

  const json contracts = List("contracts");
  ASSERT_EQ(contracts.size(), 1u);
  EXPECT_EQ(contracts[0]["oid"], result["oid"]);
  EXPECT_EQ(contracts[0]["Adresse"], "Beispiel AG");
  EXPECT_EQ(contracts[0]["VertragEnde"], "2025-02-28");
  EXPECT_EQ(List("appointments").size(), 1u);

  const Ended text = Run({"list", db, "contracts"});
  EXPECT_THAT(text.out, HasSubstr("Nummer"));
  EXPECT_THAT(text.out, HasSubstr("Prüfung      ")) << "padded by characters to \"Bezeichnung\"";
  EXPECT_THAT(text.out, HasSubstr("28.02.2025"));
  const Ended checked = Run({"check", db});
  EXPECT_EQ(checked.status, 0) << checked.out;
  EXPECT_EQ(checked.out, "");
}

TEST_F(Commands, ABulkRunGoesOnPastARefusedLineAndEndsWithThree) {
  std::string bad = OneLine(kOrder);
  bad.replace(bad.find("\"Dauer\": 12"), 11, "\"Dauer\": 13");
  const Ended ended = Run({"new-contract", db, "-"}, OneLine(kOrder) + bad + OneLine(kOrder));
  EXPECT_EQ(ended.status, 3);
  EXPECT_EQ(std::count(ended.out.begin(), ended.out.end(), '\n'), 2);
  EXPECT_THAT(ended.error,
              HasSubstr("Standardeingabe, Zeile 2: Fehler 0x80045005: Ungültige Dauer."));
  EXPECT_EQ(List("contracts").size(), 2u);

  const Ended none = Run({"new-contract", db, File("v.json", bad)});
  EXPECT_EQ(none.status, 1) << "nothing at all was done";
  EXPECT_EQ(none.out, "");
  EXPECT_THAT(none.error, HasSubstr("v.json, Zeile 1: Fehler 0x80045005: Ungültige Dauer."));
  EXPECT_TRUE(IsOneLine(none.error)) << none.error;
}

TEST_F(Commands, AContractIsKnownByItsKeyAndTheReportSaysWhatBecameOfEach) {
  const auto order = [](const char* key, const char* name) {
    std::string text = OneLine(kOrder);
    text.replace(text.find("\"Wartung\""), 9,
                 "\"" + std::string(name) + R"(", "Auftragsnummer": ")" + key + '"');
    return text;
  };
  const std::string report = folder.File("bericht.csv");
  const auto run = [&](const std::string& file, const std::vector<std::string>& more = {}) {
    std::vector<std::string> call = {"new-contract",   db,         file,  "--key-from",
                                     "Auftragsnummer", "--report", report};
    call.insert(call.end(), more.begin(), more.end());
    return Run(call);
  };
  std::string bad = order("B", "Wartung");
  bad.replace(bad.find("\"Dauer\": 12"), 11, "\"Dauer\": 13");
  const std::string first = File("januar.jsonl", order("A", "Wartung") + "\n" + bad);
  EXPECT_EQ(run(first, {"--dry-run"}).status, 3);
  EXPECT_FALSE(std::filesystem::exists(report));
  EXPECT_EQ(run(first).status, 3);
  const std::string header = "Zeile;Schlüssel;Ergebnis;Vertragsnummer;Liste;Meldung\n";
  EXPECT_EQ(Contents(report), header +
                                  "1;A;angelegt;00000001;januar.jsonl;\n"
                                  "3;B;abgelehnt;;januar.jsonl;Fehler 0x80045005: Ungültige "
                                  "Dauer.\n");
  // What was refused is mended, and then all of it is known.
  const std::string second = File("februar.jsonl", order("A", "Wartung") + order("B", "Wartung"));
  EXPECT_EQ(run(second).status, 0);
  const Ended again = run(second);
  EXPECT_EQ(again.status, 0);
  EXPECT_THAT(again.out, HasSubstr("Vertrag 00000001 übersprungen, schon aus januar.jsonl"));
  EXPECT_EQ(again.error, "0 von 2 Verträgen angelegt, 2 übersprungen\n");
  EXPECT_EQ(run(File("maerz.jsonl", order("A", "Prüfung") + order("B", "Wartung"))).status, 3);
  EXPECT_EQ(Contents(report),
            header +
                "1;A;abgelehnt;;januar.jsonl;der Schlüssel gehört mit anderen Werten schon zu "
                "Vertrag 00000001\n"
                "2;B;übersprungen;00000002;februar.jsonl;\n");
  EXPECT_EQ(List("contracts").size(), 2u);
}

TEST_F(Commands, AScriptsTranscriptIsStandardOutputAndItsErrorsEndWithOne) {
  const Ended ended =
      Run({"run", db, "-"}, R"({"steps": [{"call": "DLLVersion"}, {"goto": "Adressen", "oid": "1"},
        {"fault": {"op": "StoreNew", "table": "vv_Vertragspositionen", "number": "0x80041096"}},
        {"call": "NewContractDebitor", )" +
                                std::string(support::kRecord) + "}]}");
  EXPECT_EQ(ended.status, 1);
  EXPECT_THAT(ended.out, StartsWith("{\"event\":\"call\",\"name\":\"DLLVersion\"}\n"));
  EXPECT_THAT(ended.error, HasSubstr("Standardeingabe: steps[3]: Fehler 0x80041096: "));
  EXPECT_TRUE(IsOneLine(ended.error)) << ended.error;
  EXPECT_EQ(List("contracts").size(), 1u) << "what was stored before the error";
}

TEST_F(Commands, TodayIsWhatTheOptionSaysThenTheScript) {
  std::string order = kOrder;
  order.erase(order.find("\"VertragGeschlossenAm\": \"2024-03-01\","), 37);
  const std::string script =
      R"({"today": "2024-03-15", "steps": [{"goto": "Adressen", "oid": "1"},
         {"call": "NewContractDebitor", )" +
      order.substr(order.find("\"contract\"")) + "]}";
  ASSERT_EQ(Run({"run", db, "-", "--today", "2025-07-01"}, script).status, 0);
  ASSERT_EQ(Run({"run", db, "-"}, script).status, 0);
  ASSERT_EQ(Run({"new-contract", db, "-", "--today", "2025-12-31"}, order).status, 0);
  std::vector<std::string> dates;
  for (const json& appointment : List("appointments"))
    if (appointment["Betreff"] == "Vertragsabschluss ist noch nicht erfolgt?")
      dates.push_back(appointment["Datum"]);
  EXPECT_THAT(dates, testing::ElementsAre("2024-03-17T09:00:00", "2025-07-03T09:00:00",
                                          "2026-01-02T09:00:00"));
}

TEST_F(Commands, ARehearsalLeavesEveryByte) {
  const std::string order = File("v.json", kOrder);
  const std::string script = File("s.json", R"({"steps": [{"persistVar": "x", "value": "y"}]})");
  const std::string before = Contents(db);
  const Ended made = Run({"new-contract", db, order, "--dry-run"});
  EXPECT_EQ(made.status, 0) << made.error;
  EXPECT_THAT(made.error, HasSubstr("Vertrag 00000001 wäre angelegt"));
  EXPECT_EQ(json::parse(made.out)["tables"]["vv_Vertraege"].size(), 1u);
  EXPECT_EQ(Run({"run", db, script, "--dry-run"}).status, 0);
  EXPECT_EQ(Contents(db), before);

  const std::string data = File("d.json", "{}");
  EXPECT_EQ(Run({"init", folder.File("neu.db"), "--sample", "--dry-run"}).status, 0);
  EXPECT_EQ(Run({"import", folder.File("neu.db"), data, "--dry-run"}).status, 0);
  EXPECT_FALSE(std::filesystem::exists(folder.File("neu.db")));
  EXPECT_EQ(Run({"init", folder.File("leer.db")}).status, 0);
  const std::string empty = Contents(folder.File("leer.db"));
  EXPECT_EQ(Run({"import", folder.File("leer.db"), data, "--dry-run"}).status, 0);
  EXPECT_EQ(Contents(folder.File("leer.db")), empty);
}

TEST_F(Commands, ExportAndImportGiveTheSameBytes) {
  ASSERT_EQ(Run({"new-contract", db, "-"}, kOrder).status, 0);
  const Ended first = Run({"export", db});
  const std::string copy = folder.File("kopie.db");
  ASSERT_EQ(Run({"import", copy, "-"}, first.out).status, 0);
  const std::string file = folder.File("bestand.json");
  ASSERT_EQ(Run({"export", copy, file}).status, 0);
  EXPECT_EQ(Contents(file), first.out);
  EXPECT_EQ(Run({"new-contract", copy, "-"}, kOrder).status, 0);
  EXPECT_THAT(Run({"list", copy, "contracts"}).out, HasSubstr("00000002"));
  EXPECT_EQ(Run({"export", db, copy, "--force"}).status, 0);
  EXPECT_EQ(Contents(copy), first.out);
}

TEST_F(Commands, ANameDoesNotActOnTheTerminalOrASpreadsheet) {
  const std::string name = "\x1B]0x\x07\u202E\xC2\x9B";
  const std::string shown = R"(\u001b]0x\u0007\u202e\u009b)";
  const nlohmann::json dataset = {
      {"tables", {{"Adressen", nlohmann::json::array({{{"Name", name}}})}}}};
  db = folder.File("fremd.db");
  ASSERT_EQ(Run({"import", db, "-"}, dataset.dump()).status, 0);
  EXPECT_THAT(Run({"list", db, "addresses"}).out, HasSubstr(shown));
  EXPECT_THAT(Run({"list", db, "addresses", "--json"}).out, HasSubstr(shown));
  EXPECT_EQ(List("addresses").at(0).at("Name"), name);
  const std::string record = nlohmann::json{
      {"address", {{"Name", name + "x"}}},
      {"contract", nlohmann::json::object()},
      {"articles",
       nlohmann::json::array()}}.dump();
  EXPECT_THAT(Run({"new-contract", db, "-"}, record).error, HasSubstr(shown + "x"));
  const std::string list = "Schlüssel;Adresse;Vertragstyp;Vertragsbeginn\n=1+1;" + name + "x;T;1\n";
  Run({"takeover", db, "-", "--report", folder.File("b.csv")}, list);
  EXPECT_THAT(Contents(folder.File("b.csv")), HasSubstr("\n2;'=1+1;abgelehnt;"));
  EXPECT_THAT(Contents(folder.File("b.csv.abgelehnt.csv")), HasSubstr("\n=1+1;" + name));
}

TEST_F(Commands, WhatCheckFindsEndsWithOne) {
  const std::string bad = folder.File("x.db");
  const char* const data = R"({"tables": {"Adressen": [{"vv_Vertraege": [{}]}]}})";
  ASSERT_EQ(Run({"import", bad, "-"}, data).status, 0);
  const Ended checked = Run({"check", bad});
  EXPECT_EQ(checked.status, 1);
  EXPECT_THAT(checked.out, HasSubstr("hat keinen Vertragsstand"));
}

// What another tool wrote is named, or the export can be imported.
TEST_F(Commands, WhatCheckCallsSoundCanBeExportedAndImported) {
  const auto run_sql = [](const std::string& file, const char* sql) {
    store::sqlite::Connection(file, store::sqlite::Access::ReadWrite, std::chrono::seconds(9))
        .Run(sql);
  };
  // Two contracts with one number.
  ASSERT_EQ(Run({"new-contract", db, "-"}, kOrder).status, 0);
  run_sql(db, "UPDATE KELM_Nummern SET Nummer = '00000000'");
  ASSERT_EQ(Run({"new-contract", db, "-"}, kOrder).status, 0);
  const struct {
    const char* sql;
    int status;
    const char* out;
  } cases[] = {
      {"UPDATE vv_Vertraege SET VertragEnde = 2958465.99998, GeschlossenAm = -657434.0,"
       " AktValue = -1e300, Auftragsnummer = 'Ä' || char(7)",
       0, "Vertragnummer: „00000001“ hat auch Oid"},
      {"UPDATE vv_Vertraege SET VertragEnde = 2958466.0", 1, "VertragEnde: das Datum liegt nicht"},
      {"UPDATE vv_Vertraege SET AktValue = 9e999", 1, "AktValue: keine endliche Zahl"},
      {"UPDATE vv_Vertraege SET Memo = CAST(x'FF' AS TEXT)", 1, "Memo: der Text ist kein UTF-8"},
      {"DELETE FROM pactora_users", 1, "mindestens ein Benutzer"},
      {"UPDATE pactora_database SET current_user_name = 'X'", 1, "steht nicht unter „users“"},
      {"CREATE TRIGGER t AFTER INSERT ON Adressen BEGIN SELECT 1; END", 1, "der Trigger „t“"},
      {"DROP VIEW vv_Vertraege_lesbar", 1, "die Sicht „vv_Vertraege_lesbar“ fehlt"},
  };
  for (const auto& [sql, status, out] : cases) {
    SCOPED_TRACE(sql);
    const std::string written = folder.File("fremd-bearbeitet.db");
    std::filesystem::copy_file(db, written, std::filesystem::copy_options::overwrite_existing);
    run_sql(written, sql);
    const Ended checked = Run({"check", written});
    EXPECT_EQ(checked.status, status) << checked.out << checked.error;
    EXPECT_THAT(checked.out, HasSubstr(out));
    if (status != 0) continue;
    const Ended exported = Run({"export", written});
    const std::string copy = folder.File("kopie.db");
    std::filesystem::remove(copy);
    EXPECT_EQ(Run({"import", copy, "-"}, exported.out).status, 0);
    EXPECT_EQ(Run({"export", copy}).out, exported.out);
  }
}

// Wrong usage and bad input. $ stands for the test's folder, '' for an empty word.
TEST_F(Commands, BadCallsEndWithOneClearLineAndNothingWritten) {
  struct Case {
    const char* call;
    int status;
    const char* error;
    const char* input = "";
  };
  const std::string long_key = "{\"" + std::string(100000, 'k') + "\": 1}";
  const Case cases[] = {
      {"new-contract $firma.db -", 2, "k…k", long_key.c_str()},
      {"", 2, "ein Befehl fehlt"},
      {"initialise x.db", 2, "unbekannter Befehl: initialise"},
      {"list $firma.db types --jsn", 2, "unbekanntes Argument: --jsn"},
      {"check", 2, "DB (Hilfe: pactora check --help)"},
      {"init ''", 2, "ein Argument ist leer"},
      {"export $firma.db $leer.db", 2, "leer.db: das ist eine Datenbank; mit --force"},
      {"list $firma.db deadlines --ical $leer.db", 2, "leer.db: das ist eine Datenbank"},
      {"types", 2, "ein Befehl fehlt (Hilfe: pactora types --help)"},
      {"types zeigen", 2, "unbekannter Befehl: zeigen"},
      {"takeover $firma.db - --report $a --report $b", 2, "mehrmals angegeben: --report"},
      {"takeover $firma.db - --report", 2, "ein Wert fehlt: --report"},
      {"list $firma.db types --json=3", 2, "--json hat keinen Wert"},
      {"list $firma.db deadlines --within 2.5", 2,
       "--within: eine ganze Zahl von 0 bis 5000 wird erwartet"},
      {"list $firma.db kunden", 2, "kunden"},
      {"run $firma.db - --today 2024-03-15T09:00:00", 2, "--today"},
      {"check $fehlt.db", 4,
       "fehlt.db: Die Datenbank ist nicht erreichbar. (die Datei gibt es nicht)"},
      {"check $fremd.db", 2, "fremd.db: Die Datei ist keine Datenbank"},
      {"check $ordner", 4, "nicht erreichbar"},
      {"check postgresql:///firma?host=$fehlt", 4, "nicht erreichbar"},
      {"check postgresql://a:geheim@server/firma", 4, "a:…@server/firma: Die Datenbank ist nicht"},
      {"init $firma.db", 2, "firma.db: die Datei gibt es schon"},
      {"init $firma.db --sample", 2, "firma.db: die Datei gibt es schon"},
      {"init $fehlt/x.db", 4, "nicht erreichbar"},
      {"export $firma.db $ordner/../firma.db", 2, "das ist die Datenbank selbst"},
      {"export $firma.db $ordner", 1, "kann nicht geschrieben werden"},
      {"list $firma.db deadlines --ical $firma.db", 2, "das ist die Datenbank selbst"},
      {"list $firma.db deadlines --ical $fremd.db", 2, "fremd.db: die Datei gibt es schon"},
      {"list $firma.db deadlines --ical - --json", 2, "--json und --ical - gehen nicht zusammen"},
      {"import $neu.db $fehlt.json", 2, "fehlt.json"},
      {"import $neu.db $ordner", 2, "ordner"},
      {"import $neu.db $fremd.db", 2, "kein gültiges JSON"},
      {"import $firma.db -", 2, "die Datenbank ist nicht leer", "{}"},
      {"import $leer.db -", 2, "mit Workflow-Tabellen angelegt", R"({"workflowAddOn": false})"},
      {"import $neu.db -", 2, "Standardeingabe: tables.Adressen[1]: ",
       R"({"tables": {"Adressen": [{"@oid": "1"}, {"@oid": "1"}]}})"},
      {"new-contract $firma.db -", 2, "„address“ fehlt", R"({"contract": {}, "articles": []})"},
      {"new-contract $firma.db -", 1, "keine Adresse mit Name = \"Niemand\"",
       R"({"address": {"Name": "Niemand"}, "contract": {}, "articles": []})"},
      {"new-contract $firma.db - $fremd.db", 2, "fremd.db",
       R"({"address": "1", "contract": {}, "articles": []})"},
      {"new-contract $firma.db - --key-from dauer", 2, "keine Eigenschaft „dauer“", kOrder.c_str()},
      {"new-contract $firma.db - --key-from Auftragsnummer", 2,
       "contract.Auftragsnummer: der Schlüssel fehlt", kOrder.c_str()},
      {"new-contract $firma.db - --report $firma.db", 2, "das ist die Datenbank selbst"},
      {"new-contract $firma.db $fremd.db --report $fremd.db", 2, "das ist die Liste selbst"},
      {"new-contract $firma.db - --report $fremd.db", 2, "kein Bericht"},
      {"new-contract $firma.db - --report $frueher.csv", 2, "braucht noch die Übernahme"},
      {"run $firma.db -", 2, "steps[1]: unbekannter Schlüssel „jump“",
       R"({"steps": [{"persistVar": "x", "value": 1}, {"jump": 1}]})"},
  };
  File("fremd.db", std::string(5000, 'x'));
  File("frueher.csv", "Zeile;Schlüssel;Ergebnis;Vertragsnummer;Meldung\n2;K1;angelegt;7;\n");
  std::filesystem::create_directory(folder.File("ordner"));
  ASSERT_EQ(Run({"init", folder.File("leer.db")}).status, 0);
  const auto files = [&] {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.File("")))
      if (!entry.path().filename().string().starts_with("child-")) names.insert(entry.path());
    return names;
  };
  const std::set<std::string> before = files();
  const std::string contents = Contents(db) + Contents(folder.File("leer.db"));
  for (const auto& [call, status, error, input] : cases) {
    SCOPED_TRACE(std::string(call) + input);
    std::vector<std::string> arguments;
    std::istringstream words(call);
    for (std::string word; words >> word;)
      arguments.push_back(word == "''"            ? ""
                          : word.starts_with("$") ? folder.File(word.substr(1))
                                                  : word);
    const Ended ended = Run(arguments, input);
    EXPECT_EQ(ended.status, status) << ended.error;
    EXPECT_THAT(ended.error, AllOf(StartsWith("pactora: "), HasSubstr(error)));
    EXPECT_TRUE(IsOneLine(ended.error)) << ended.error;
    EXPECT_EQ(ended.out, "");
  }
  EXPECT_EQ(Contents(db) + Contents(folder.File("leer.db")), contents);
  EXPECT_EQ(files(), before);
}

TEST_F(Commands, OutputThatDoesNotArriveIsNotDoneAndNoLossOfStreamsAborts) {
  int gone[2];
  ASSERT_EQ(::pipe(gone), 0);
  ASSERT_EQ(::dup2(gone[1], 9), 9);  // its reader goes now
  for (const int end : gone) ::close(end);
  const std::string lost = File("verloren.db", Contents(db));
  const std::string data = File("bestand.json", Run({"export", db}).out);
  const std::string script = File("s.json", R"({"steps": [{"call": "DLLVersion"}]})");
  const std::string list = File("l.csv", "Adresse;Vertragstyp;Vertragsbeginn\n");
  const std::string sample = folder.File("muster.db");
  EXPECT_EQ(Run({"init", "--sample", sample}).status, 0);
  const std::string taken = File("t.csv.liste", Contents(list) + "1;Wartung Server;01.01.2024\n");
  const std::string order = File("v.jsonl", OneLine(kOrder) + OneLine(kOrder));
  const std::string made = folder.File("neu.db");
  const std::string error = folder.File("fehler");
  // The status when standard output can't be written, and when what it got does not arrive.
  const std::tuple<std::string, int, int> calls[] = {
      {"--version", 1, 1},
      {"list " + db + " addresses", 1, 1},
      {"types check " + db, 1, 1},
      {"export " + db, 1, 1},
      {"run " + db + " " + script, 1, 3},
      {"new-contract " + lost + " " + order, 1, 3},
      {"check " + db, 0, 0},
      {"init " + made, 0, 0},
      {"import " + made + " " + data, 0, 0},
      {"takeover " + db + " " + list + " --report " + folder.File("b.csv"), 0, 0},
      {"takeover " + sample + " " + taken + " --json --report " + folder.File("t.csv"), 1, 3},
  };
  for (const auto& [call, closed, full] : calls) {
    const std::pair<std::string, int> streams[] = {
        {">&- 2>", closed},          {">/dev/full 2>", full},   {">&9 2>", full},
        {"<&- >&- 2>&- 3>", closed}, {">/dev/null 2>&- 3>", 0}, {">/dev/null 2>/dev/full 3>", 0}};
    for (const auto& [stream, status] : streams) {
      std::filesystem::remove(made);
      const std::string line = PACTORA_PROGRAM " " + call + " " + stream + error;
      const int ended = std::system(line.c_str());
      EXPECT_TRUE(WIFEXITED(ended) && WEXITSTATUS(ended) == status) << line << ": " << ended;
      if (status != 0 && stream.find("2>&-") == std::string::npos) {
        EXPECT_THAT(Contents(error), HasSubstr("kann nicht geschrieben werden")) << line;
      }
    }
  }
  ::close(9);
  EXPECT_THAT(Run({"list", lost, "contracts"}).out, HasSubstr("00000008")) << "2 in 4 of 6 runs";
}

}  // namespace
}  // namespace pactora::cli
