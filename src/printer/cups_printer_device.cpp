/*
 * Holds the bytes of a print job in memory and hands them to a CUPS queue as one raw job, then
 * polls that job until it ends. Open settles the queue's name and URI, which later requests reuse,
 * so it must succeed before WriteByte and Close. No connection is kept between calls: each
 * hand-over or cancel makes its own, bounded by a single deadline. Failures are recorded by cause
 * and come back as Failed or Gone. Held bytes outlive a failed delivery, so Close can be called
 * again; EndBy switches to handing the job over without waiting.
 */
#include "printer/cups_printer_device.h"

#include <cups/cups.h>

#include <algorithm>
#include <thread>
#include <utility>

namespace marletcal {
namespace {

constexpr const char* JobName = "marletcal";
constexpr std::chrono::milliseconds StatePollInterval{10};
// An abandoned job is cancelled within this, or left to the scheduler.
constexpr std::chrono::milliseconds CancelTimeOut{500};

// Rounds up and clamps to 1..600000, so the result fits an int and is positive even when the
// deadline has passed: 0.4 ms gives 1, -5 ms gives 1, and an hour gives 600000.
int Milliseconds(std::chrono::steady_clock::duration d) {
  const auto ms = std::chrono::ceil<std::chrono::milliseconds>(d).count();
  return static_cast<int>(std::clamp<decltype(ms)>(ms, 1, 600000));
}

// Owns one answer of the scheduler and frees it on every return path. Copying is off because two
// copies would free the same answer twice.
struct Response {
  ipp_t* Ipp = nullptr;
  explicit Response(ipp_t* ipp) : Ipp(ipp) {}
  ~Response() {
    if (Ipp != nullptr) ippDelete(Ipp);
  }
  Response(const Response&) = delete;
  Response& operator=(const Response&) = delete;
  // Gives -1 when there is no answer or no such attribute of that type. That matches none of the
  // states compared below, and as a job id it keeps CancelUnfinishedJob from asking.
  int Integer(const char* name, ipp_tag_t tag) const {
    ipp_attribute_t* a = Ipp == nullptr ? nullptr : ippFindAttribute(Ipp, name, tag);
    return a == nullptr ? -1 : ippGetInteger(a, 0);
  }
  // A missing attribute reads as false, so a queue that does not say it accepts jobs counts as not
  // accepting.
  bool Boolean(const char* name) const {
    ipp_attribute_t* a = Ipp == nullptr ? nullptr : ippFindAttribute(Ipp, name, IPP_TAG_BOOLEAN);
    return a != nullptr && ippGetBoolean(a, 0) != 0;
  }
};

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
  void Take(http_t* http) { http_ = http; }
  http_t* Http() const { return http_; }
  // Every answer of the scheduler within the deadline: libcups asks each
  // tenth of a second whether to wait on.
  void Bound(std::chrono::steady_clock::time_point deadline) {
    deadline_ = deadline;
    // libcups keeps this pointer for the callback, so the object must stay in place while the
    // connection is open.
    httpSetTimeout(http_, 0.1, &CupsConnection::WaitOn, this);
  }

 private:
  // 1 waits on, 0 gives up. The deadline is a fixed point in time, so several requests on one
  // connection share what is left of it.
  static int WaitOn(http_t*, void* self) {
    return std::chrono::steady_clock::now() < static_cast<CupsConnection*>(self)->deadline_ ? 1 : 0;
  }

  http_t* http_ = nullptr;
  std::chrono::steady_clock::time_point deadline_;
};

CupsPrinterDevice::CupsPrinterDevice(PrinterDestination destination, std::chrono::milliseconds noProgressTimeOut)
    : destination_(std::move(destination)), noProgressTimeOut_(noProgressTimeOut) {}

CupsPrinterDevice::~CupsPrinterDevice() { CloseAtOnce(); }

CupsPrinterDevice::Clock::time_point CupsPrinterDevice::Deadline() const {
  // The earlier of the two limits: with 30 s allowed for progress but the run ending in 2 s, a
  // step gets 2 s.
  return std::min(Clock::now() + noProgressTimeOut_, endBy_);
}

DeviceResult CupsPrinterDevice::Fail(FailureCause cause, std::string detail) {
  failures_.Record(cause, std::move(detail));
  return DeviceResult::Failed;
}

DeviceResult CupsPrinterDevice::FailFromScheduler() {
  // Reads the status libcups kept from its latest request, so no other request may come between
  // the failure and this call.
  switch (cupsLastError()) {
    case IPP_STATUS_ERROR_NOT_FOUND: return Fail(FailureCause::QueueMissing);
    case IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS: return Fail(FailureCause::QueueNotAccepting);
    case IPP_STATUS_ERROR_SERVICE_UNAVAILABLE: return Fail(FailureCause::SchedulerNotRunning);
    default: return Fail(FailureCause::SchedulerError, cupsLastErrorString());
  }
}

bool CupsPrinterDevice::Connect(CupsConnection& connection, Clock::time_point deadline) {
  const bool remote = destination_.Where == PrinterDestination::Kind::IppQueue;
  const std::string host = remote ? destination_.Host : cupsServer();
  const int port = remote ? destination_.Port : ippPort();
  const http_encryption_t encryption =
      remote ? (destination_.Encrypted ? HTTP_ENCRYPTION_ALWAYS : HTTP_ENCRYPTION_IF_REQUESTED) : cupsEncryption();
  // The lookup only tells an unknown host from a scheduler that does not answer; the list is
  // dropped and httpConnect2 gets the name again. A leading slash marks a socket path, which has
  // no address to look up.
  if (remote && host.front() != '/') {
    http_addrlist_t* addresses = httpAddrGetList(host.c_str(), AF_UNSPEC, std::to_string(port).c_str());
    if (addresses == nullptr) {
      (void)Fail(FailureCause::HostNotFound);
      return false;
    }
    httpAddrFreeList(addresses);
  }
  connection.Take(httpConnect2(host.c_str(), port, nullptr, AF_UNSPEC, encryption, 1,
                               Milliseconds(deadline - Clock::now()), nullptr));
  if (connection.Http() == nullptr) {
    (void)Fail(FailureCause::SchedulerNotRunning);
    return false;
  }
  connection.Bound(deadline);
  return true;
}

bool CupsPrinterDevice::ResolveQueue(CupsConnection& connection) {
  queue_ = destination_.Queue;
  if (queue_.empty()) {
    // The default destination, as lpoptions -d or the scheduler sets it.
    cups_dest_t* dest = cupsGetNamedDest(connection.Http(), nullptr, nullptr);
    if (dest == nullptr) {
      // A real error of the request is reported as such; an error-free or not-found status means
      // that no default queue is set.
      if (cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE && cupsLastError() != IPP_STATUS_ERROR_NOT_FOUND)
        (void)FailFromScheduler();
      else
        (void)Fail(FailureCause::NoDefaultQueue);
      return false;
    }
    // The name is copied before cupsFreeDests releases the memory it lies in.
    queue_ = dest->name;
    cupsFreeDests(1, dest);
  }
  resource_ = "/printers/" + queue_;
  // The scheduler takes a queue of its own by its resource; as libcups does
  // for its own jobs, the URI names the server as localhost, which every
  // scheduler knows as itself whatever name the build used for it.
  char uri[1024];
  httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(), "/printers/%s",
                   queue_.c_str());
  printerUri_ = uri;
  return true;
}

DeviceResult CupsPrinterDevice::ReadQueueState(CupsConnection& connection) {
  ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, printerUri_.c_str());
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
  const char* wanted[] = {"printer-state", "printer-is-accepting-jobs"};
  ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 2, nullptr, wanted);
  // cupsDoRequest frees the request itself, so it must not be deleted here.
  const Response answer(cupsDoRequest(connection.Http(), request, resource_.c_str()));
  if (answer.Ipp == nullptr || cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE) return FailFromScheduler();
  // Tested first, so a queue both stopped and refusing jobs is reported as stopped.
  if (answer.Integer("printer-state", IPP_TAG_ENUM) == IPP_PSTATE_STOPPED) return Fail(FailureCause::QueueStopped);
  if (!answer.Boolean("printer-is-accepting-jobs")) return Fail(FailureCause::QueueNotAccepting);
  return DeviceResult::Ok;
}

DeviceResult CupsPrinterDevice::Open() {
  // Bytes and an unfinished job from an earlier opening are dropped, so each opening starts with
  // an empty job.
  CloseAtOnce();
  CupsConnection connection;
  const Clock::time_point deadline = Deadline();
  if (!Connect(connection, deadline) || !ResolveQueue(connection)) return DeviceResult::Gone;
  // At the end of the run a queue that cannot print now still takes the end
  // command, for later.
  if (!ending_ && ReadQueueState(connection) != DeviceResult::Ok) return DeviceResult::Gone;
  open_ = true;
  return DeviceResult::Ok;
}

DeviceResult CupsPrinterDevice::WriteByte(std::uint8_t byte) {
  if (!open_) return DeviceResult::Gone;
  // Nothing reaches the scheduler yet; connection and queue errors show up only in DeliverHeld.
  held_.push_back(static_cast<char>(byte));
  return DeviceResult::Ok;
}

DeviceResult CupsPrinterDevice::Submit(CupsConnection& connection) {
  http_t* http = connection.Http();
  ipp_t* request = ippNewRequest(IPP_OP_PRINT_JOB);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, printerUri_.c_str());
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, JobName);
  // Raw: no filter of the queue touches a byte.
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_MIMETYPE, "document-format", nullptr, CUPS_FORMAT_RAW);
  http_status_t status = cupsSendRequest(http, request, resource_.c_str(), CUPS_LENGTH_VARIABLE);
  // Unlike cupsDoRequest, cupsSendRequest leaves the request to its caller.
  ippDelete(request);
  // The job's bytes follow only once the scheduler has agreed to go on; any other status skips
  // them and ends as a failure below.
  if (status == HTTP_STATUS_CONTINUE) status = cupsWriteRequestData(http, held_.data(), held_.size());
  const Response answer(cupsGetResponse(http, resource_.c_str()));
  if (status != HTTP_STATUS_CONTINUE || answer.Ipp == nullptr || cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE)
    return FailFromScheduler();
  jobId_ = answer.Integer("job-id", IPP_TAG_INTEGER);
  // From here until a final state is seen, a failure leaves a job that CancelUnfinishedJob has to
  // remove.
  jobUnfinished_ = true;
  return DeviceResult::Ok;
}

DeviceResult CupsPrinterDevice::WaitForCompletion(CupsConnection& connection, Clock::time_point deadline) {
  for (;;) {
    ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, printerUri_.c_str());
    ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", jobId_);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "job-state");
    const Response answer(cupsDoRequest(connection.Http(), request, "/jobs/"));
    if (answer.Ipp == nullptr || cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE) return FailFromScheduler();
    // Completed, aborted and cancelled are final and clear the mark. A stopped job still exists,
    // so its mark stays and a later call can cancel it. Any other state, or none, is polled again.
    switch (answer.Integer("job-state", IPP_TAG_ENUM)) {
      case IPP_JSTATE_COMPLETED: jobUnfinished_ = false; return DeviceResult::Ok;
      case IPP_JSTATE_STOPPED: return Fail(FailureCause::JobStopped);
      case IPP_JSTATE_ABORTED: jobUnfinished_ = false; return Fail(FailureCause::JobAborted);
      case IPP_JSTATE_CANCELED: jobUnfinished_ = false; return Fail(FailureCause::JobCancelled);
      default: break;
    }
    // A job waiting in a queue that was stopped meanwhile would wait for ever.
    if (ReadQueueState(connection) != DeviceResult::Ok) return DeviceResult::Failed;
    // Gives up when the next poll would come at or after the deadline: with 8 ms left, a 10 ms
    // pause is not begun.
    if (Clock::now() + StatePollInterval >= deadline) return Fail(FailureCause::JobNotCompleted);
    std::this_thread::sleep_for(StatePollInterval);
  }
}

DeviceResult CupsPrinterDevice::DeliverHeld() {
  if (!open_) return DeviceResult::Gone;
  if (held_.empty()) return DeviceResult::Ok;
  // What is left of an earlier hand-over goes: the whole job is handed again.
  CancelUnfinishedJob();
  CupsConnection connection;
  // Taken after the cancel, so time spent there does not shorten this hand-over. Connecting,
  // submitting and waiting share it.
  const Clock::time_point deadline = Deadline();
  if (!Connect(connection, deadline)) return DeviceResult::Failed;
  if (Submit(connection) != DeviceResult::Ok) return DeviceResult::Failed;
  // Clearing the mark keeps CloseAtOnce, which the destructor calls, from cancelling the job just
  // handed over.
  if (ending_) {
    // At the end of the run the scheduler delivers it when it can.
    jobUnfinished_ = false;
  } else if (WaitForCompletion(connection, deadline) != DeviceResult::Ok) {
    return DeviceResult::Failed;
  }
  // Reached only on success; the earlier returns keep the bytes for another try.
  held_.clear();
  return DeviceResult::Ok;
}

DeviceResult CupsPrinterDevice::Close() {
  if (!open_) return DeviceResult::Ok;
  // On failure the device stays open with its bytes, so calling Close again hands over the same
  // job.
  if (const DeviceResult delivered = DeliverHeld(); delivered != DeviceResult::Ok) return delivered;
  open_ = false;
  return DeviceResult::Ok;
}

void CupsPrinterDevice::CancelUnfinishedJob() noexcept {
  if (!jobUnfinished_ || jobId_ <= 0) return;
  // Cleared before the attempt, so a job is cancelled at most once, whether or not the scheduler
  // can be reached.
  jobUnfinished_ = false;
  CupsConnection connection;
  const Clock::time_point deadline = std::min(Clock::now() + CancelTimeOut, endBy_);
  if (!Connect(connection, deadline)) return;
  ipp_t* request = ippNewRequest(IPP_OP_CANCEL_JOB);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, printerUri_.c_str());
  ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", jobId_);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
  // The outcome is not looked at; the object is there to free the answer.
  const Response ignored(cupsDoRequest(connection.Http(), request, "/jobs/"));
}

void CupsPrinterDevice::CloseAtOnce() noexcept {
  // Exit: the job is not printed, neither what is held nor what is left of
  // what the scheduler has.
  CancelUnfinishedJob();
  held_.clear();
  open_ = false;
}

void CupsPrinterDevice::EndBy(Clock::time_point deadline) noexcept {
  // From now on Deadline and the cancel are capped by this time, Open skips the queue's state, and
  // DeliverHeld returns once the scheduler has taken the job.
  endBy_ = deadline;
  ending_ = true;
}

}  // namespace marletcal
