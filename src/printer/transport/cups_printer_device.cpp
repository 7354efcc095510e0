#include "printer/transport/cups_printer_device.h"

#include <cups/cups.h>

#include <algorithm>
#include <array>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "printer/transport/cups_user_default.h"
#include "printer/transport/printable_text.h"

namespace marletcal {
namespace {

constexpr const char* JobName = "marletcal";
// Asked often at first, when most jobs end, then less.
constexpr std::chrono::milliseconds FirstPollInterval{10};
constexpr std::chrono::milliseconds LongestPollInterval{250};
// An abandoned job is cancelled within this, or left to the scheduler.
constexpr std::chrono::milliseconds CancelTimeOut{500};

int SecondsOf(std::chrono::steady_clock::duration d) {
  return static_cast<int>(std::max<std::chrono::seconds::rep>(1, std::chrono::round<std::chrono::seconds>(d).count()));
}

int Milliseconds(std::chrono::steady_clock::duration d) {
  const auto ms = std::chrono::ceil<std::chrono::milliseconds>(d).count();
  return static_cast<int>(std::clamp<decltype(ms)>(ms, 1, 600000));
}

struct Response {
  ipp_t* Ipp = nullptr;
  explicit Response(ipp_t* ipp) : Ipp(ipp) {}
  ~Response() {
    if (Ipp != nullptr) ippDelete(Ipp);
  }
  Response(const Response&) = delete;
  Response& operator=(const Response&) = delete;
  int Integer(const char* name, ipp_tag_t tag) const {
    ipp_attribute_t* a = Ipp == nullptr ? nullptr : ippFindAttribute(Ipp, name, tag);
    return a == nullptr ? -1 : ippGetInteger(a, 0);
  }
  bool Boolean(const char* name) const {
    ipp_attribute_t* a = Ipp == nullptr ? nullptr : ippFindAttribute(Ipp, name, IPP_TAG_BOOLEAN);
    return a != nullptr && ippGetBoolean(a, 0) != 0;
  }
  // Every value of a keyword, text or MIME type attribute.
  std::vector<std::string> Strings(const char* name) const {
    std::vector<std::string> values;
    ipp_attribute_t* a = Ipp == nullptr ? nullptr : ippFindAttribute(Ipp, name, IPP_TAG_ZERO);
    for (int i = 0, n = a == nullptr ? 0 : ippGetCount(a); i < n; ++i)
      if (const char* value = ippGetString(a, i, nullptr)) values.emplace_back(value);
    return values;
  }
};

// The documented formats that take the bytes as they are, best first.
constexpr std::array<const char*, 2> RawFormats = {CUPS_FORMAT_RAW, "application/octet-stream"};

// A printer-state-reason that keeps a job from printing: one of error or
// warning severity, or, without a severity, one of the conditions a user must
// see. One of report severity is information only: printers say
// media-empty-report while they still print. CUPS's own bookkeeping
// (cups-...), paused (the stopped state tells that) and connecting-to-device
// (timed apart) are none.
bool IsProblemReason(std::string_view reason) {
  if (reason.ends_with("-report")) return false;
  std::string_view keyword = reason;
  bool severe = false;
  for (const std::string_view suffix : {"-error", "-warning"}) {
    if (keyword.ends_with(suffix)) {
      keyword.remove_suffix(suffix.size());
      severe = true;
      break;
    }
  }
  if (keyword == "none" || keyword.starts_with("cups-") || keyword == "paused" || keyword == "connecting-to-device")
    return false;
  for (const std::string_view condition :
       {"offline", "media-empty", "media-jam", "media-needed", "door-open", "cover-open", "marker-supply-empty",
        "toner-empty", "shutdown"})
    if (keyword == condition) return true;
  return severe;
}

// The failures of a request that say nothing about the request itself: no
// answer came, or the connection broke.
bool IsTransportFailure(ipp_status_t status) {
  return status <= IPP_STATUS_OK_EVENTS_COMPLETE || status == IPP_STATUS_ERROR_INTERNAL ||
         status == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE;
}

// How much of a job goes to libcups in one write; the answer is waited for
// within the time-out from the last block taken.
constexpr std::size_t BlockSize = 4096;

bool Contains(const std::vector<std::string>& values, std::string_view value) {
  return std::find(values.begin(), values.end(), value) != values.end();
}

// A printer may list application/octet-stream and still refuse a document in
// it that it cannot recognise as one of its own formats.
bool RefusesTheFormat(ipp_t* answer) {
  const ipp_status_t status = ippGetStatusCode(answer);
  if (status == IPP_STATUS_ERROR_DOCUMENT_FORMAT_NOT_SUPPORTED) return true;
  ipp_attribute_t* format = ippFindAttribute(answer, "document-format", IPP_TAG_ZERO);
  return status == IPP_STATUS_ERROR_ATTRIBUTES_OR_VALUES && format != nullptr &&
         ippGetGroupTag(format) == IPP_TAG_UNSUPPORTED_GROUP;
}

ipp_t* NewRequest(ipp_op_t operation, const std::string& printerUri) {
  ipp_t* request = ippNewRequest(operation);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, printerUri.c_str());
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
  return request;
}

}  // namespace

// One connection to the scheduler, closed when it goes.
class CupsConnection {
 public:
  CupsConnection() = default;
  ~CupsConnection() {
    if (http_ != nullptr) httpClose(http_);
  }
  CupsConnection(const CupsConnection&) = delete;
  CupsConnection& operator=(const CupsConnection&) = delete;
  void Take(http_t* http) {
    if (http_ != nullptr) httpClose(http_);
    http_ = http;
  }
  http_t* Http() const { return http_; }
  // Every answer of the scheduler within the deadline: libcups asks each
  // tenth of a second whether to wait on.
  void Bound(std::chrono::steady_clock::time_point deadline) {
    deadline_ = deadline;
    httpSetTimeout(http_, 0.1, &CupsConnection::WaitOn, this);
  }
  // Until when the scheduler's answers are waited for.
  std::chrono::steady_clock::time_point Deadline() const { return deadline_; }

 private:
  static int WaitOn(http_t*, void* self) {
    return std::chrono::steady_clock::now() < static_cast<CupsConnection*>(self)->deadline_ ? 1 : 0;
  }

  http_t* http_ = nullptr;
  std::chrono::steady_clock::time_point deadline_;
};

CupsPrinterDevice::CupsPrinterDevice(PrinterDestination destination, std::chrono::milliseconds noProgressTimeOut)
    : destination_(std::move(destination)), noProgressTimeOut_(noProgressTimeOut) {}

CupsPrinterDevice::~CupsPrinterDevice() { CloseAtOnce(); }

struct CupsPrinterDevice::PrinterState {
  bool Stopped = false;
  bool Processing = false;
  bool Accepting = false;
  std::string Message;               // printer-state-message
  std::vector<std::string> Reasons;  // printer-state-reasons
  std::vector<std::string> Formats;  // document-format-supported
};

CupsPrinterDevice::Clock::time_point CupsPrinterDevice::Deadline() const {
  return std::min(Clock::now() + noProgressTimeOut_, endBy_);
}

DeviceResult CupsPrinterDevice::Fail(FailureCause cause, std::string detail, int seconds) {
  failures_.Record(cause, std::move(detail), seconds);
  return DeviceResult::Failed;
}

bool CupsPrinterDevice::ToPrinter() const { return destination_.Where == PrinterDestination::Kind::IppPrinter; }

DeviceResult CupsPrinterDevice::FailWithoutAnswer(Clock::time_point asked, Clock::time_point deadline) {
  if (Clock::now() >= deadline)
    return Fail(ToPrinter() ? FailureCause::PrinterNotAnswering : FailureCause::SchedulerNotAnswering, {},
                SecondsOf(deadline - asked));
  return Fail(ToPrinter() ? FailureCause::PrinterConnectionLost : FailureCause::SchedulerConnectionLost);
}

DeviceResult CupsPrinterDevice::FailFromScheduler(bool answered, Clock::time_point asked, Clock::time_point deadline) {
  const ipp_status_t status = cupsLastError();
  // libcups refused the certificate the printer showed.
  if (status == IPP_STATUS_ERROR_CUPS_PKI) return Fail(FailureCause::TlsFailed, PrintableText(cupsLastErrorString()));
  if (!answered && IsTransportFailure(status)) return FailWithoutAnswer(asked, deadline);
  switch (status) {
    case IPP_STATUS_ERROR_NOT_FOUND:
      return Fail(ToPrinter() ? FailureCause::NothingAtResource : FailureCause::QueueMissing);
    case IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS:
      return Fail(ToPrinter() ? FailureCause::PrinterNotAccepting : FailureCause::QueueNotAccepting);
    default: break;
  }
  // A success status is no cause: an answer that said so but lacked what was
  // asked for broke off on the way, cut by the deadline when that has passed
  // (a scheduler stopped while it answered).
  if (status <= IPP_STATUS_OK_EVENTS_COMPLETE) return FailWithoutAnswer(asked, deadline);
  return Fail(ToPrinter() ? FailureCause::PrinterRefusedJob : FailureCause::SchedulerError,
              PrintableText(cupsLastErrorString()));
}

bool CupsPrinterDevice::Connect(CupsConnection& connection, Clock::time_point deadline) {
  const bool remote = ToPrinter();
  const std::string host = remote ? destination_.Host : cupsServer();
  const int port = remote ? destination_.Port : ippPort();
  // An ipps printer is reached without TLS first and then asked for it: so a
  // refused connection is told apart from a failed handshake, and the
  // handshake waits within the deadline as every answer does.
  const http_encryption_t encryption = remote ? HTTP_ENCRYPTION_IF_REQUESTED : cupsEncryption();
  if (remote && host.front() != '/') {
    http_addrlist_t* addresses = httpAddrGetList(host.c_str(), AF_UNSPEC, std::to_string(port).c_str());
    if (addresses == nullptr) {
      (void)Fail(FailureCause::HostNotFound);
      return false;
    }
    httpAddrFreeList(addresses);
  }
  const Clock::time_point asked = Clock::now();
  connection.Take(httpConnect2(host.c_str(), port, nullptr, AF_UNSPEC, encryption, 1,
                               Milliseconds(deadline - asked), nullptr));
  if (connection.Http() == nullptr) {
    if (Clock::now() >= deadline)
      (void)Fail(remote ? FailureCause::PrinterNotAnswering : FailureCause::SchedulerNotAnswering, {},
                 SecondsOf(deadline - asked));
    else if (remote)
      // libcups tells a refused connection as a host that is down: its words
      // would mislead.
      (void)Fail(FailureCause::PrinterUnreachable);
    else
      (void)Fail(FailureCause::SchedulerNotRunning);
    return false;
  }
  connection.Bound(deadline);
  // libcups gives the handshake at least 10 s, whatever the deadline: the
  // cause names the time it took.
  if (remote && destination_.Encrypted && httpEncryption(connection.Http(), HTTP_ENCRYPTION_ALWAYS) != 0) {
    if (Clock::now() >= deadline) (void)Fail(FailureCause::PrinterNotAnswering, {}, SecondsOf(Clock::now() - asked));
    else (void)Fail(FailureCause::TlsFailed);
    return false;
  }
  return true;
}

namespace {

// The missing default queue, told by the setting that named it.
FailureCause UnknownDefaultFrom(CupsUserDefault::Source source) {
  switch (source) {
    case CupsUserDefault::Source::Lpdest: return FailureCause::DefaultQueueUnknownFromLpdest;
    case CupsUserDefault::Source::Printer: return FailureCause::DefaultQueueUnknownFromPrinter;
    case CupsUserDefault::Source::Lpoptions: break;
  }
  return FailureCause::DefaultQueueUnknown;
}

}  // namespace

bool CupsPrinterDevice::ResolveDefaultQueue(CupsConnection& connection) {
  if (const std::optional<CupsUserDefault> user = FindCupsUserDefault()) {
    // The user's own default is taken as libcups takes it; one the scheduler
    // lacks is told with where it was set, not passed over for another.
    cups_dest_t* dest = cupsGetNamedDest(connection.Http(), user->Queue.c_str(), nullptr);
    if (dest == nullptr) {
      const ipp_status_t status = cupsLastError();
      if (status == IPP_STATUS_ERROR_NOT_FOUND || status <= IPP_STATUS_OK_EVENTS_COMPLETE)
        (void)Fail(UnknownDefaultFrom(user->From), user->Where);
      else
        (void)FailFromScheduler(false, Clock::now(), Clock::time_point::max());
      return false;
    }
    cupsFreeDests(1, dest);
    destination_.Queue = user->Queue;
    return true;
  }
  cups_dest_t* dest = cupsGetNamedDest(connection.Http(), nullptr, nullptr);
  if (dest == nullptr) {
    if (cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE && cupsLastError() != IPP_STATUS_ERROR_NOT_FOUND)
      (void)FailFromScheduler(false, Clock::now(), Clock::time_point::max());
    else
      (void)Fail(FailureCause::NoDefaultQueue);
    return false;
  }
  destination_.Queue = dest->name;
  cupsFreeDests(1, dest);
  return true;
}

bool CupsPrinterDevice::ResolvePrinter(CupsConnection& connection) {
  if (destination_.Where == PrinterDestination::Kind::IppPrinter) {
    // As written: a printer or server knows itself by the host and port its
    // address names.
    printerUri_ = destination_.Text;
    resource_ = destination_.Resource;
    return true;
  }
  // The default queue is looked up at every open: lpoptions -d may change it.
  if (destination_.Text == "cups:" && !ResolveDefaultQueue(connection)) return false;
  resource_ = "/printers/" + destination_.Queue;
  // The scheduler takes a queue of its own by its resource; as libcups does
  // for its own jobs, the URI names the server as localhost, which every
  // scheduler knows as itself whatever name the build used for it.
  char uri[1024];
  httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(), "/printers/%s",
                   destination_.Queue.c_str());
  printerUri_ = uri;
  return true;
}

bool CupsPrinterDevice::ReadPrinterState(CupsConnection& connection, PrinterState& state) {
  ipp_t* request = NewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES, printerUri_);
  const char* wanted[] = {"printer-state", "printer-state-message", "printer-state-reasons",
                          "printer-is-accepting-jobs", "document-format-supported"};
  ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 5, nullptr, wanted);
  const Clock::time_point asked = Clock::now();
  const Response answer(cupsDoRequest(connection.Http(), request, resource_.c_str()));
  if (answer.Ipp == nullptr || cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE ||
      answer.Integer("printer-state", IPP_TAG_ENUM) < 0) {
    (void)FailFromScheduler(answer.Ipp != nullptr, asked, connection.Deadline());
    return false;
  }
  state.Stopped = answer.Integer("printer-state", IPP_TAG_ENUM) == IPP_PSTATE_STOPPED;
  state.Processing = answer.Integer("printer-state", IPP_TAG_ENUM) == IPP_PSTATE_PROCESSING;
  state.Accepting = answer.Boolean("printer-is-accepting-jobs");
  const std::vector<std::string> message = answer.Strings("printer-state-message");
  state.Message = message.empty() ? std::string() : message.front();
  state.Reasons = answer.Strings("printer-state-reasons");
  state.Formats = answer.Strings("document-format-supported");
  return true;
}

DeviceResult CupsPrinterDevice::Open() {
  CloseAtOnce();
  CupsConnection connection;
  if (!Connect(connection, Deadline()) || !ResolvePrinter(connection)) return DeviceResult::Gone;
  PrinterState state;
  if (!ReadPrinterState(connection, state)) return DeviceResult::Gone;
  // Raw: no filter of a queue touches a byte, and a printer takes them as
  // they are.
  const auto raw = std::find_first_of(RawFormats.begin(), RawFormats.end(), state.Formats.begin(), state.Formats.end());
  if (raw == RawFormats.end()) return Fail(FailureCause::NoRawJobs), DeviceResult::Gone;
  documentFormat_ = *raw;
  // At the end of the run a queue that cannot print now still takes the end
  // command, for later.
  if (!ending_) {
    if (state.Stopped)
      return Fail(ToPrinter() ? FailureCause::PrinterStopped : FailureCause::QueueStopped,
                  PrintableText(state.Message)),
             DeviceResult::Gone;
    if (!state.Accepting)
      return Fail(ToPrinter() ? FailureCause::PrinterNotAccepting : FailureCause::QueueNotAccepting),
             DeviceResult::Gone;
  }
  open_ = true;
  return DeviceResult::Ok;
}

DeviceResult CupsPrinterDevice::WriteByte(std::uint8_t byte) {
  if (!open_) return DeviceResult::Gone;
  held_.push_back(static_cast<char>(byte));
  return DeviceResult::Ok;
}

DeviceResult CupsPrinterDevice::WriteBlock(std::string_view bytes, std::size_t& taken) {
  if (!open_) return DeviceResult::Gone;
  held_.append(bytes.substr(std::min(taken, bytes.size())));
  taken = bytes.size();
  return DeviceResult::Ok;
}

CupsPrinterDevice::Handover CupsPrinterDevice::Submit(CupsConnection& connection) {
  http_t* http = connection.Http();
  ipp_t* request = NewRequest(IPP_OP_PRINT_JOB, printerUri_);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, JobName);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_MIMETYPE, "document-format", nullptr, documentFormat_.c_str());
  Clock::time_point asked = Clock::now();
  http_status_t status = cupsSendRequest(http, request, resource_.c_str(), CUPS_LENGTH_VARIABLE);
  ippDelete(request);
  // Each block, and then the answer, within the time-out from the last one
  // taken.
  for (std::size_t at = 0; status == HTTP_STATUS_CONTINUE && at < held_.size(); at += BlockSize) {
    asked = Clock::now();
    connection.Bound(Deadline());
    status = cupsWriteRequestData(http, held_.data() + at, std::min(BlockSize, held_.size() - at));
  }
  asked = Clock::now();
  connection.Bound(Deadline());
  const Response answer(cupsGetResponse(http, resource_.c_str()));
  const int jobId = answer.Integer("job-id", IPP_TAG_INTEGER);
  if (answer.Ipp != nullptr && RefusesTheFormat(answer.Ipp)) return (void)Fail(FailureCause::NoRawJobs), Handover::Failed;
  if (answer.Ipp != nullptr && cupsLastError() == IPP_STATUS_ERROR_BUSY) return Handover::Busy;
  if (status != HTTP_STATUS_CONTINUE || answer.Ipp == nullptr || cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE ||
      jobId <= 0)
    return (void)FailFromScheduler(answer.Ipp != nullptr, asked, connection.Deadline()), Handover::Failed;
  jobId_ = jobId;
  jobUnfinished_ = true;
  return Handover::Taken;
}

DeviceResult CupsPrinterDevice::HandOver(CupsConnection& connection) {
  const Clock::time_point until = Deadline();
  for (std::chrono::milliseconds interval = FirstPollInterval;; interval = std::min(interval * 2, LongestPollInterval)) {
    switch (Submit(connection)) {
      case Handover::Taken: return DeviceResult::Ok;
      case Handover::Failed: return DeviceResult::Failed;
      case Handover::Busy: break;
    }
    if (Clock::now() + interval >= until) return Fail(FailureCause::PrinterBusy);
    std::this_thread::sleep_for(interval);
    // A new connection for each request: one that answered busy may be
    // closed by its end.
    if (!Connect(connection, Deadline())) return DeviceResult::Failed;
  }
}

void CupsPrinterDevice::Delivered() {
  jobUnfinished_ = false;
  delivered_.push_back(jobId_);
}

void CupsPrinterDevice::LookAtDeliveredJobs(CupsConnection& connection) {
  for (const int jobId : delivered_) {
    ipp_t* request = NewRequest(IPP_OP_GET_JOB_ATTRIBUTES, printerUri_);
    ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", jobId);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "job-state");
    const Response answer(cupsDoRequest(connection.Http(), request, resource_.c_str()));
    if (answer.Ipp == nullptr) break;
    const int state = answer.Integer("job-state", IPP_TAG_ENUM);
    if (state == IPP_JSTATE_ABORTED || state == IPP_JSTATE_CANCELED) failures_.Record(FailureCause::JobNotPrinted);
    // Only within the end's deadline.
    if (Clock::now() >= connection.Deadline()) break;
  }
  delivered_.clear();
}

DeviceResult CupsPrinterDevice::CheckPrinterWhileWaiting(CupsConnection& connection,
                                                         Clock::time_point& connectingSince, bool& handedToPrinter) {
  PrinterState state;
  if (!ReadPrinterState(connection, state)) return DeviceResult::Failed;
  // A job waiting in a queue that was stopped meanwhile would wait for ever.
  if (state.Stopped) return Fail(FailureCause::QueueStopped, PrintableText(state.Message));
  std::string problems;
  bool connecting = false;
  for (const std::string& reason : state.Reasons) {
    connecting = connecting || reason == "connecting-to-device";
    // Only while the queue processes: a scheduler restarted keeps the reason
    // of the queue it had.
    handedToPrinter = handedToPrinter || (state.Processing && reason == "cups-waiting-for-job-completed");
    if (IsProblemReason(reason)) problems += (problems.empty() ? "" : ", ") + reason;
  }
  const Clock::time_point now = Clock::now();
  if (!connecting) connectingSince = Clock::time_point::max();
  else if (connectingSince == Clock::time_point::max()) connectingSince = now;
  else if (now - connectingSince >= noProgressTimeOut_) problems += (problems.empty() ? "" : ", ") + std::string("connecting-to-device");
  if (problems.empty()) return DeviceResult::Ok;
  if (!state.Message.empty()) problems += ": " + state.Message;
  return Fail(FailureCause::PrinterReportsProblem, PrintableText(problems));
}

DeviceResult CupsPrinterDevice::FollowJob(CupsConnection& connection) {
  Clock::time_point connectingSince = Clock::time_point::max();
  // Since when the job has waited with no printer working on it. A queue
  // whose backend cannot reach the printer keeps the job processing and says
  // so only in words; one whose printer works on an earlier job is waited
  // for as long as that takes.
  Clock::time_point waiting = Clock::now();
  for (std::chrono::milliseconds interval = FirstPollInterval;; interval = std::min(interval * 2, LongestPollInterval)) {
    // Each answer within the time-out; the job itself takes as long as the
    // printer does.
    const Clock::time_point deadline = Deadline();
    connection.Bound(deadline);
    ipp_t* request = NewRequest(IPP_OP_GET_JOB_ATTRIBUTES, printerUri_);
    ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", jobId_);
    const char* wanted[] = {"job-state", "job-printer-state-reasons"};
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 2, nullptr, wanted);
    const Clock::time_point asked = Clock::now();
    const Response answer(cupsDoRequest(connection.Http(), request, resource_.c_str()));
    if (answer.Ipp != nullptr && cupsLastError() == IPP_STATUS_ERROR_NOT_FOUND) {
      jobUnfinished_ = false;
      return Fail(FailureCause::JobGone);
    }
    if (answer.Ipp == nullptr || cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE)
      return FailFromScheduler(answer.Ipp != nullptr, asked, deadline);
    switch (answer.Integer("job-state", IPP_TAG_ENUM)) {
      case IPP_JSTATE_COMPLETED: jobUnfinished_ = false; return DeviceResult::Ok;
      case IPP_JSTATE_HELD: return Fail(FailureCause::JobHeld);
      case IPP_JSTATE_STOPPED: return Fail(FailureCause::JobStopped);
      case IPP_JSTATE_ABORTED: jobUnfinished_ = false; return Fail(FailureCause::JobAborted);
      case IPP_JSTATE_CANCELED: jobUnfinished_ = false; return Fail(FailureCause::JobCancelled);
      case IPP_JSTATE_PROCESSING:
        // The backend has sent all of it and waits for the printer to
        // finish: the printer has the bytes.
        if (Contains(answer.Strings("job-printer-state-reasons"), "cups-waiting-for-job-completed")) {
          Delivered();
          return DeviceResult::Ok;
        }
        break;
      case IPP_JSTATE_PENDING: break;
      default: return FailFromScheduler(true, asked, deadline);
    }
    bool handedToPrinter = false;
    if (CheckPrinterWhileWaiting(connection, connectingSince, handedToPrinter) != DeviceResult::Ok)
      return DeviceResult::Failed;
    if (handedToPrinter) waiting = Clock::now();
    if (Clock::now() - waiting >= noProgressTimeOut_)
      return Fail(FailureCause::JobNotCompleted, {}, SecondsOf(noProgressTimeOut_));
    std::this_thread::sleep_for(interval);
  }
}

DeviceResult CupsPrinterDevice::DeliverHeld() {
  if (!open_) return DeviceResult::Gone;
  if (held_.empty()) return DeviceResult::Ok;
  CupsConnection connection;
  if (!Connect(connection, Deadline())) return DeviceResult::Failed;
  // A job the scheduler still holds is followed again, never handed over a
  // second time.
  if (!jobUnfinished_ && HandOver(connection) != DeviceResult::Ok) return DeviceResult::Failed;
  if (ending_) {
    // At the end of the run the scheduler delivers it when it can; what the
    // printer did with the earlier jobs is seen once more, for the user.
    jobUnfinished_ = false;
    LookAtDeliveredJobs(connection);
  } else if (ToPrinter()) {
    // The printer answered the request that carried the whole job.
    Delivered();
  } else if (FollowJob(connection) != DeviceResult::Ok) {
    return DeviceResult::Failed;
  }
  held_.clear();
  return DeviceResult::Ok;
}

DeviceResult CupsPrinterDevice::Close() {
  if (!open_) return DeviceResult::Ok;
  if (const DeviceResult delivered = DeliverHeld(); delivered != DeviceResult::Ok) return delivered;
  open_ = false;
  return DeviceResult::Ok;
}

void CupsPrinterDevice::CancelUnfinishedJob() noexcept {
  if (!jobUnfinished_ || jobId_ <= 0) return;
  jobUnfinished_ = false;
  CupsConnection connection;
  const Clock::time_point deadline = std::min(Clock::now() + CancelTimeOut, endBy_);
  if (!Connect(connection, deadline)) return;
  ipp_t* request = NewRequest(IPP_OP_CANCEL_JOB, printerUri_);
  ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", jobId_);
  const Response ignored(cupsDoRequest(connection.Http(), request, resource_.c_str()));
}

void CupsPrinterDevice::CloseAtOnce() noexcept {
  // Exit: the job is not printed, neither what is held nor what is left of
  // what the scheduler has.
  CancelUnfinishedJob();
  held_.clear();
  open_ = false;
}

void CupsPrinterDevice::EndBy(Clock::time_point deadline) noexcept {
  endBy_ = deadline;
  ending_ = true;
}

}  // namespace marletcal
