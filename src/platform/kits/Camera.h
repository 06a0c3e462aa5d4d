#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "platform/core/RunLoop.h"
#include "platform/kits/MetadataObject.h"

namespace platform {

class CaptureSession;

enum class MediaType { Video, Audio };

// A camera of the phone.
class CaptureDevice {
  public:
    // The default camera for the medium, or null when the phone has none
    // (Camera::setAvailable) or the medium is not video.
    static std::shared_ptr<CaptureDevice> defaultDeviceWithMediaType(MediaType type);
    const std::string& localizedName() const { return name_; }

  private:
    std::string name_ = "Back Camera";
};

class CaptureInput {
  public:
    virtual ~CaptureInput() = default;
};

// The camera as a session's input.
class CaptureDeviceInput : public CaptureInput {
  public:
    // Null, with `error` set when given, for no device or when the user
    // refused the camera (Camera::setAccessGranted).
    static std::shared_ptr<CaptureDeviceInput> deviceInputWithDevice(
        const std::shared_ptr<CaptureDevice>& device, std::string* error = nullptr);
    const std::shared_ptr<CaptureDevice>& device() const { return device_; }

  private:
    explicit CaptureDeviceInput(std::shared_ptr<CaptureDevice> device)
        : device_(std::move(device)) {}
    std::shared_ptr<CaptureDevice> device_;
};

class CaptureOutput {
  public:
    virtual ~CaptureOutput() = default;
};

struct CaptureConnection {
    bool enabled = true;
};

class CaptureMetadataOutput;

// The app's side of a code output: the codes seen in one frame.
class CaptureMetadataOutputObjectsDelegate {
  public:
    virtual ~CaptureMetadataOutputObjectsDelegate() = default;
    virtual void didOutputMetadataObjects(CaptureOutput& output,
                                          const std::vector<MetadataObject>& objects,
                                          const CaptureConnection& connection) {
        (void)output;
        (void)objects;
        (void)connection;
    }
};

// Reports the codes of the asked-for kinds to its delegate, on the delegate's
// loop (posted), while its session runs.
class CaptureMetadataOutput : public CaptureOutput,
                              public std::enable_shared_from_this<CaptureMetadataOutput> {
  public:
    static std::shared_ptr<CaptureMetadataOutput> create();

    void setMetadataObjectsDelegate(std::weak_ptr<CaptureMetadataOutputObjectsDelegate> delegate,
                                    RunLoop& queue = RunLoop::main());
    std::shared_ptr<CaptureMetadataOutputObjectsDelegate> metadataObjectsDelegate() const {
        return delegate_.lock();
    }

    // Every kind while the output belongs to a session with a camera input;
    // none before.
    std::vector<MetadataObjectType> availableMetadataObjectTypes() const;
    // Keeps the asked-for kinds that are available now, in the order given
    // (the phone refuses the others outright; here they are dropped).
    void setMetadataObjectTypes(const std::vector<MetadataObjectType>& types);
    const std::vector<MetadataObjectType>& metadataObjectTypes() const { return types_; }

  private:
    friend class CaptureSession;
    friend class Camera;
    CaptureMetadataOutput() = default;
    // The objects of one frame, as this output reports them (possibly none).
    std::vector<MetadataObject> filter(const std::vector<MetadataObject>& objects) const;
    void deliver(const std::vector<MetadataObject>& objects);

    std::weak_ptr<CaptureSession> session_;
    std::weak_ptr<CaptureMetadataOutputObjectsDelegate> delegate_;
    RunLoop* queue_ = nullptr;
    std::vector<MetadataObjectType> types_;
};

// A capture pipeline: inputs feed outputs while it runs.
class CaptureSession : public std::enable_shared_from_this<CaptureSession> {
  public:
    static std::shared_ptr<CaptureSession> create();
    ~CaptureSession();

    std::string sessionPreset = "high";

    // A null input, one already added, or one the phone refuses
    // (Camera::setRefusesInputs) cannot be added; adding one that cannot is
    // ignored.
    bool canAddInput(const std::shared_ptr<CaptureInput>& input) const;
    void addInput(const std::shared_ptr<CaptureInput>& input);
    // Likewise for outputs; an output belongs to one session at a time.
    bool canAddOutput(const std::shared_ptr<CaptureOutput>& output) const;
    void addOutput(const std::shared_ptr<CaptureOutput>& output);
    const std::vector<std::shared_ptr<CaptureInput>>& inputs() const { return inputs_; }
    const std::vector<std::shared_ptr<CaptureOutput>>& outputs() const { return outputs_; }
    bool hasCameraInput() const;

    void startRunning();
    void stopRunning();
    bool isRunning() const { return running_; }

  private:
    CaptureSession() = default;
    std::vector<std::shared_ptr<CaptureInput>> inputs_;
    std::vector<std::shared_ptr<CaptureOutput>> outputs_;
    bool running_ = false;
};

// What is in front of the phone's camera. Tests and the driver hold a
// picture or a code up to it; every running session with a camera input sees
// it and its code outputs report what they were asked for.
class Camera {
  public:
    using Json = nlohmann::ordered_json;

    static Camera& shared();

    // Whether the phone has a camera at all (yes by default).
    void setAvailable(bool available) { available_ = available; }
    bool isAvailable() const { return available_; }
    // Whether the user lets the app use the camera (yes by default).
    void setAccessGranted(bool granted) { accessGranted_ = granted; }
    bool isAccessGranted() const { return accessGranted_; }
    // Whether sessions refuse inputs or outputs (no by default).
    void setRefusesInputs(bool refuses) { refusesInputs_ = refuses; }
    bool refusesInputs() const { return refusesInputs_; }
    void setRefusesOutputs(bool refuses) { refusesOutputs_ = refuses; }
    bool refusesOutputs() const { return refusesOutputs_; }

    // A PNG picture held up to the camera: answers the codes decoded from it
    // (none for an unreadable file), which the running sessions then report.
    std::vector<MetadataObject> presentImageFile(const std::string& path);
    // A code of a known kind and text held up to the camera.
    void presentText(MetadataObjectType type, const std::string& text);
    void present(const std::vector<MetadataObject>& objects, const std::string& source = "");

    // The sessions alive now (tests read them).
    std::vector<std::shared_ptr<CaptureSession>> sessions() const;

    Json state() const;
    // Back to a phone with a camera the app may use; forgets the sessions.
    void reset();

  private:
    friend class CaptureSession;
    void track(const std::shared_ptr<CaptureSession>& session);

    bool available_ = true;
    bool accessGranted_ = true;
    bool refusesInputs_ = false;
    bool refusesOutputs_ = false;
    std::vector<std::weak_ptr<CaptureSession>> sessions_;
    Json presented_ = Json::array();
};

}  // namespace platform
