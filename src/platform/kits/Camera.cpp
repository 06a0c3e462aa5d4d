/*
 * Models a capture pipeline that sees only what tests or the driver present to the shared Camera.
 * Camera tracks sessions weakly, and a session owns its inputs and outputs. Once addOutput accepts
 * a metadata output, that output points back weakly to its session. Camera::present logs each
 * frame, then hands it to the metadata outputs of every live running session with a camera input.
 * Those outputs post to their delegate's loop and, when the task runs, recheck the session, the
 * delegate and the requested kinds. The camera input and the output must both be in the session
 * before setMetadataObjectTypes, or no kind is kept.
 */
#include "platform/kits/Camera.h"

#include <algorithm>

#include "platform/kits/CodeReader.h"

namespace platform {

namespace {

using Json = nlohmann::ordered_json;

Json objectsJson(const std::vector<MetadataObject>& objects) {
    Json list = Json::array();
    for (const MetadataObject& object : objects) {
        list.push_back(
            {{"type", metadataObjectTypeName(object.type)}, {"stringValue", object.stringValue}});
    }
    return list;
}

}  // namespace

std::shared_ptr<CaptureDevice> CaptureDevice::defaultDeviceWithMediaType(MediaType type) {
    // Each call makes a new device object; availability is read from the shared Camera at call
    // time.
    if (type != MediaType::Video || !Camera::shared().isAvailable()) return nullptr;
    return std::make_shared<CaptureDevice>();
}

std::shared_ptr<CaptureDeviceInput> CaptureDeviceInput::deviceInputWithDevice(
    const std::shared_ptr<CaptureDevice>& device, std::string* error) {
    if (!device) {
        if (error) *error = "No capture device.";
        return nullptr;
    }
    // Access is checked only here, when the input is made; refusing access later leaves inputs
    // already made working.
    if (!Camera::shared().isAccessGranted()) {
        if (error) *error = "The user has not allowed access to the camera.";
        return nullptr;
    }
    if (error) error->clear();
    return std::shared_ptr<CaptureDeviceInput>(new CaptureDeviceInput(device));
}

std::shared_ptr<CaptureMetadataOutput> CaptureMetadataOutput::create() {
    // Made through a shared pointer because deliver() relies on weak_from_this().
    return std::shared_ptr<CaptureMetadataOutput>(new CaptureMetadataOutput());
}

void CaptureMetadataOutput::setMetadataObjectsDelegate(
    std::weak_ptr<CaptureMetadataOutputObjectsDelegate> delegate, RunLoop& queue) {
    // The delegate is held weakly, so the output never keeps it alive; the loop is kept by address
    // and must outlive the output.
    delegate_ = std::move(delegate);
    queue_ = &queue;
}

std::vector<MetadataObjectType> CaptureMetadataOutput::availableMetadataObjectTypes() const {
    const auto session = session_.lock();
    // Empty until the output has been added to a session that holds a camera input, in either
    // order.
    if (!session || !session->hasCameraInput()) return {};
    return allMetadataObjectTypes();
}

void CaptureMetadataOutput::setMetadataObjectTypes(const std::vector<MetadataObjectType>& types) {
    // Example: asking for A, A, B with only A available keeps [A]. Asking before the output joins
    // a session with a camera input keeps nothing and also clears kinds set earlier.
    const std::vector<MetadataObjectType> available = availableMetadataObjectTypes();
    types_.clear();
    for (MetadataObjectType type : types) {
        const bool offered = std::find(available.begin(), available.end(), type) != available.end();
        const bool repeated = std::find(types_.begin(), types_.end(), type) != types_.end();
        if (offered && !repeated) types_.push_back(type);
    }
}

std::vector<MetadataObject> CaptureMetadataOutput::filter(
    const std::vector<MetadataObject>& objects) const {
    // The requested kinds go to asRequested, which decides for each object whether it is reported;
    // objects it gives no value for are dropped.
    const std::set<MetadataObjectType> requested(types_.begin(), types_.end());
    std::vector<MetadataObject> reported;
    for (const MetadataObject& object : objects) {
        if (auto seen = asRequested(object, requested)) reported.push_back(std::move(*seen));
    }
    return reported;
}

void CaptureMetadataOutput::deliver(const std::vector<MetadataObject>& objects) {
    // Before a delegate is set, frames are posted to the main loop.
    RunLoop& queue = queue_ ? *queue_ : RunLoop::main();
    std::weak_ptr<CaptureMetadataOutput> weakSelf = weak_from_this();
    // The objects are copied into the task and the output is held weakly, so a frame for an output
    // destroyed meanwhile is dropped.
    queue.post([weakSelf, objects] {
        // Judged when the frame arrives: a session stopped by the previous
        // frame's delegate reports nothing more.
        const auto self = weakSelf.lock();
        if (!self) return;
        const auto session = self->session_.lock();
        if (!session || !session->isRunning() || !session->hasCameraInput()) return;
        const auto delegate = self->delegate_.lock();
        if (!delegate) return;
        const std::vector<MetadataObject> reported = self->filter(objects);
        // The delegate is not called for a frame with nothing of the requested kinds.
        if (reported.empty()) return;
        delegate->didOutputMetadataObjects(*self, reported, CaptureConnection{});
    });
}

std::shared_ptr<CaptureSession> CaptureSession::create() {
    std::shared_ptr<CaptureSession> session(new CaptureSession());
    // Registering lets Camera::present reach the session; Camera holds it weakly, so only the
    // caller's pointer keeps it alive.
    Camera::shared().track(session);
    return session;
}

CaptureSession::~CaptureSession() = default;

bool CaptureSession::canAddInput(const std::shared_ptr<CaptureInput>& input) const {
    if (!input || Camera::shared().refusesInputs()) return false;
    return std::find(inputs_.begin(), inputs_.end(), input) == inputs_.end();
}

void CaptureSession::addInput(const std::shared_ptr<CaptureInput>& input) {
    if (canAddInput(input)) inputs_.push_back(input);
}

bool CaptureSession::canAddOutput(const std::shared_ptr<CaptureOutput>& output) const {
    if (!output || Camera::shared().refusesOutputs()) return false;
    if (auto metadata = std::dynamic_pointer_cast<CaptureMetadataOutput>(output)) {
        // A metadata output already in a live session is refused; once that session is destroyed,
        // its weak link expires and the output may join another.
        if (!metadata->session_.expired()) return false;
    }
    return std::find(outputs_.begin(), outputs_.end(), output) == outputs_.end();
}

void CaptureSession::addOutput(const std::shared_ptr<CaptureOutput>& output) {
    if (!canAddOutput(output)) return;
    outputs_.push_back(output);
    if (auto metadata = std::dynamic_pointer_cast<CaptureMetadataOutput>(output)) {
        metadata->session_ = weak_from_this();
    }
}

bool CaptureSession::hasCameraInput() const {
    return std::any_of(inputs_.begin(), inputs_.end(), [](const auto& input) {
        return std::dynamic_pointer_cast<CaptureDeviceInput>(input) != nullptr;
    });
}

void CaptureSession::startRunning() {
    // Only a flag: frames arrive solely through Camera::present, which checks it.
    running_ = true;
}

void CaptureSession::stopRunning() {
    running_ = false;
}

Camera& Camera::shared() {
    static Camera camera;
    return camera;
}

void Camera::track(const std::shared_ptr<CaptureSession>& session) {
    // Expired entries are pruned only here, when a new session registers.
    std::erase_if(sessions_, [](const auto& weak) { return weak.expired(); });
    sessions_.push_back(session);
}

std::vector<std::shared_ptr<CaptureSession>> Camera::sessions() const {
    std::vector<std::shared_ptr<CaptureSession>> alive;
    for (const auto& weak : sessions_) {
        if (auto session = weak.lock()) alive.push_back(std::move(session));
    }
    return alive;
}

std::vector<MetadataObject> Camera::presentImageFile(const std::string& path) {
    std::vector<MetadataObject> objects = readCodesFromImageFile(path);
    // Decoded objects are returned even when no session is running to see them.
    present(objects, path);
    return objects;
}

void Camera::presentText(MetadataObjectType type, const std::string& text) {
    present({MetadataObject{type, text}}, "text");
}

void Camera::present(const std::vector<MetadataObject>& objects, const std::string& source) {
    // Every presentation is logged, an empty one too, before the empty case skips delivery.
    presented_.push_back({{"source", source}, {"objects", objectsJson(objects)}});
    if (objects.empty()) return;
    for (const auto& session : sessions()) {
        if (!session->isRunning() || !session->hasCameraInput()) continue;
        for (const auto& output : session->outputs()) {
            if (auto metadata = std::dynamic_pointer_cast<CaptureMetadataOutput>(output)) {
                metadata->deliver(objects);
            }
        }
    }
}

Json Camera::state() const {
    Json sessions = Json::array();
    for (const auto& session : this->sessions()) {
        Json outputs = Json::array();
        for (const auto& output : session->outputs()) {
            auto metadata = std::dynamic_pointer_cast<CaptureMetadataOutput>(output);
            if (!metadata) continue;
            Json types = Json::array();
            for (MetadataObjectType type : metadata->metadataObjectTypes()) {
                types.push_back(metadataObjectTypeName(type));
            }
            outputs.push_back(
                {{"types", types}, {"delegate", metadata->metadataObjectsDelegate() != nullptr}});
        }
        sessions.push_back({{"running", session->isRunning()},
                            {"preset", session->sessionPreset},
                            {"cameraInput", session->hasCameraInput()},
                            {"outputs", outputs}});
    }
    return Json{{"available", available_},
                {"accessGranted", accessGranted_},
                {"sessions", sessions},
                {"presented", presented_}};
}

// Assigning a fresh Camera restores the defaults and clears the log; existing sessions live on but
// no longer receive presented frames.
void Camera::reset() {
    *this = Camera();
}

}  // namespace platform
