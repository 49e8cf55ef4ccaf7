#include "config/tabulon/sheet_download.h"

#include <cmath>
#include <memory>
#include <regex>
#include <stdexcept>

#include <fmt/format.h>

#include "base/files.h"
#include "base/log.h"
#include "config/www_util.h"

namespace sr::Tabulon {

namespace {

constexpr const char* kWarningPrefix = "[SheetDataAPI] ";

std::string ValueText(const Json& value) {
    if (value.is_null()) return "null";
    if (value.is_string()) return value.get<std::string>();
    if (value.is_boolean()) return value.get<bool>() ? "True" : "False";
    if (value.is_number_float()) {
        const double number = value.get<double>();
        if (std::isfinite(number) && number == std::floor(number) && std::fabs(number) < 1e15) {
            return fmt::format("{}", static_cast<long long>(number));
        }
        return fmt::format("{}", number);
    }
    return value.dump();
}

std::optional<Json> AnswerObject(const std::string& answer) {
    static const std::regex kCall(R"(\((.+)\))", std::regex::icase);
    std::smatch match;
    if (!std::regex_search(answer, match, kCall)) return std::nullopt;
    JsonParse parsed = ParseJson(match[1].str());
    if (!parsed.Ok() || !parsed.root->is_object()) return std::nullopt;
    return *parsed.root;
}

// The document as it was before a judged download, to put back when the judge refuses the new one.
struct Before {
    SpreadsheetData tables;
    std::optional<std::string> cacheFile;
    std::string creationTime;
};

struct Job {
    std::string docName;
    std::string key;
    std::vector<WorksheetTemplate> worksheets;
    std::size_t next = 0;
    SheetDownload::Done done;
    bool allFetched = true;
    SheetDownload::Accept accept;
    std::optional<Before> before;
};

void PutBack(const Job& job) {
    const Before& before = *job.before;
    Reader::sheets[job.docName] = before.tables;
    const std::filesystem::path path = Settings::GetCachePath(job.docName);
    if (before.cacheFile) {
        if (auto written = WriteFileAtomic(path, *before.cacheFile); !written) Log::Error("{}", written.error);
    } else {
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
    }
    Reader::DocsCacheData.erase(job.docName);
    if (DocTemplate* doc = Settings::Instance().GetDocByName(job.docName)) doc->UpdateTime(before.creationTime);
}

void Finish(const std::shared_ptr<Job>& job) {
    bool ok = job->allFetched;
    if (job->accept) {
        try {
            ok = ok && job->accept();
        } catch (const std::exception& error) {
            Log::Error("{}the sheet {} cannot be used: {}", kWarningPrefix, job->docName, error.what());
            ok = false;
        }
        if (!ok) PutBack(*job);
    }
    if (job->done) job->done(ok);
}

void Step(std::shared_ptr<Job> job);

void Query(std::shared_ptr<Job> job, const WorksheetTemplate& worksheet) {
    const Settings& settings = Settings::Instance();
    const std::string url =
        settings.SPREADSHEET_URL_START + job->key + Settings::SPREADSHEET_URL_END + std::to_string(worksheet.listId);
    WWWUtil::Send(url, {}, [job, worksheet](HttpAnswer answer) {
        if (answer.failed) {
            job->allFetched = false;
            Log::Warn("{}{}", kWarningPrefix, answer.failure);
        } else {
            try {
                SpreadsheetData fresh;
                if (SheetDownload::FillSpreadsheetWithData(fresh, worksheet.listId, answer.body)) {
                    SpreadsheetData& data = Reader::sheets[job->docName];
                    data._worksheets[worksheet.listId] = std::move(fresh._worksheets[worksheet.listId]);
                    const std::string time = Reader::TimeLine();
                    Reader::WriteCache(job->docName, time);
                    if (DocTemplate* doc = Settings::Instance().GetDocByName(job->docName))
                        doc->UpdateTime(time + "\n");
                } else {
                    job->allFetched = false;
                    Log::Warn("{}the answer for worksheet {} holds no table", kWarningPrefix, worksheet.listId);
                }
            } catch (const std::exception& error) {
                job->allFetched = false;
                Log::Warn("{}{}", kWarningPrefix, error.what());
            }
        }
        Step(job);
    });
}

void Step(std::shared_ptr<Job> job) {
    if (job->next >= job->worksheets.size()) {
        Finish(job);
        return;
    }
    const WorksheetTemplate worksheet = job->worksheets[job->next++];
    const Settings& settings = Settings::Instance();
    const std::string publish =
        settings.SCRIPT_URL_START + job->key + Settings::SCRIPT_URL_PARAM + std::to_string(worksheet.listId);
    // Only the publishing script's completion matters: it refreshes what the query then reads.
    WWWUtil::Send(publish, {}, [job, worksheet](const HttpAnswer&) { Query(job, worksheet); });
}

void Start(const DocTemplate& doc, std::vector<WorksheetTemplate> worksheets, SheetDownload::Done done,
           SheetDownload::Accept accept = {}) {
    // The cache as it is comes first, so that the worksheets not fetched now stay in the rewritten file.
    if (!Reader::Document(doc.name)) Reader::sheets[doc.name];
    auto job = std::make_shared<Job>(Job{doc.name, doc.key, std::move(worksheets), 0, std::move(done), true});
    if (accept) {
        job->accept = std::move(accept);
        const DocTemplate* registered = Settings::Instance().GetDocByName(doc.name);
        job->before = Before{Reader::sheets[doc.name], ReadFile(Settings::GetCachePath(doc.name)),
                             registered ? registered->_creationTime : std::string()};
    }
    Step(job);
}

}  // namespace

void SheetDownload::RetivePublicSheetData(const DocTemplate& doc, bool, Done done) {
    Start(doc, doc.Worksheets(), std::move(done));
}

void SheetDownload::RetivePublicSheetData(const DocTemplate& doc, bool, Done done, Accept accept) {
    Start(doc, doc.Worksheets(), std::move(done), std::move(accept));
}

void SheetDownload::RetivePublicSheetData(const DocTemplate& doc, const WorksheetTemplate& worksheet, bool, Done done) {
    Start(doc, {worksheet}, std::move(done));
}

bool SheetDownload::FillSpreadsheetWithData(SpreadsheetData& data, int worksheet, const std::string& answer) {
    const auto object = AnswerObject(answer);
    if (!object) return false;
    auto& cells = data._worksheets[worksheet];
    int row = 1;
    for (auto table = object->begin(); table != object->end(); ++table) {
        if (!table->is_object()) continue;
        auto rows = table->find("rows");
        if (rows == table->end()) continue;
        if (!rows->is_array()) throw std::runtime_error("the answer's \"rows\" is no list");
        for (const Json& line : *rows) {
            if (!line.is_object()) throw std::runtime_error("a row of the answer is no object");
            int col = 1;
            for (auto member = line.begin(); member != line.end(); ++member) {
                if (!member->is_array()) throw std::runtime_error("a row of the answer holds no list of cells");
                for (const Json& cell : *member) {
                    if (cell.is_object()) {
                        for (auto field = cell.begin(); field != cell.end(); ++field) {
                            if (field.key() != "v") continue;
                            cells[std::to_string(row) + ":" + std::to_string(col)] = ValueText(field.value());
                            ++col;
                        }
                    } else {
                        cells[std::to_string(row) + ":" + std::to_string(col)] = "null";
                        ++col;
                    }
                }
            }
            ++row;
        }
    }
    return true;
}

void SheetDownload::SetDocCache(const std::string& name, int worksheet, const std::string& answer) {
    SpreadsheetData data;
    if (const auto& cache = Reader::GetDocCache(name)) {
        const auto lineEnd = cache->find('\n');
        const JsonParse parsed = ParseJson(lineEnd == std::string::npos ? *cache : cache->substr(lineEnd + 1));
        if (parsed.Ok() && parsed.root->is_object()) {
            for (auto sheet = parsed.root->begin(); sheet != parsed.root->end(); ++sheet) {
                if (!sheet->is_object()) continue;
                for (auto cell = sheet->begin(); cell != sheet->end(); ++cell) {
                    data._worksheets[std::stoi(sheet.key())][cell.key()] = ValueText(cell.value());
                }
            }
        }
    }
    data._worksheets.erase(worksheet);
    if (!FillSpreadsheetWithData(data, worksheet, answer)) return;
    Reader::DocsCacheData[name] = Reader::AsciiJson(data.ToJson());
}

}  // namespace sr::Tabulon
