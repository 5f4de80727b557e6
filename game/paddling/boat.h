#pragma once
// The player's boat: turns the race controller's drive and turn inputs into forces every frame,
// lets the river carry an idle boat toward its target, keeps the boat from rolling over and
// measures its speed and heading error. It also relays the arrow keys to the strokes, so the
// game plays with a keyboard as well as with the on-screen buttons.
#include <string_view>

#include "engine/core/reflect.h"

namespace rp {

class AudioSource;
class GameManager;
class Input;
class Player;
class Rigidbody;
class Text;

class boat : public Component {
  RP_COMPONENT(boat)

 public:
  bool checkcollision = false;
  float turnSpeed = 15000;
  float accellerateSpeed = 15000;
  float h = 0;
  float v = 0;
  float Maxspeed = 0;
  int Lcounter = 0;
  int Rcounter = 0;
  int cmrachngcounter = 0;
  GameObject* Target = nullptr;
  float Speed = 2;
  bool moveplayer = false;
  GameManager* gamemanagerScript = nullptr;
  GameObject* padle = nullptr;
  float rbodyvalue = 0;
  Rigidbody* rbody = nullptr;
  GameObject* cubeforcheckYaxis = nullptr;
  float resultAngle = 0;
  float resultangleZ = 0;
  float angle = 0;
  GameObject* frontCamPosition = nullptr;
  GameObject* BackCamPosition = nullptr;
  Text* HitsText = nullptr;
  int counthits = 5;
  bool canmoveplayerA = false;
  bool canmoveplayerB = false;
  Player* playerscript = nullptr;
  bool hitsdelay = false;
  bool boolCRlevel = false;
  AudioSource* Tavrohit = nullptr;
  AudioSource* CheckpointSound = nullptr;
  AudioSource* Rightsplashsound = nullptr;
  AudioSource* Lefttsplashsound = nullptr;
  bool boolrewardpanel = false;
  bool bolOncereward = false;
  GameObject* rewardpanelHits = nullptr;
  GameObject* BtnYes = nullptr;
  GameObject* BtnNo = nullptr;

  void start() override;
  void update() override;
  void onTriggerEnter(const Contact& contact) override;
  void onTriggerStay(const Contact& contact) override;
  void onTriggerExit(const Contact& contact) override;
  void onCollisionEnter(const Contact& contact) override;
  void onCollisionStay(const Contact& contact) override;
  void onCollisionExit(const Contact& contact) override;

  void checkPlayerAngle();
  void moveplayertrue() { moveplayer = true; }
  void exitmoveplayer() { canmoveplayerA = true; }
  // Contacts, hits and the rescue offer (boat_contacts.cpp).
  void hits();
  void HitsBoolTrue() { hitsdelay = false; }
  void getrewardbtn();
  void rewardYES_Onclick();
  void rewardNO_Onclick();

 private:
  void relayKeys();
  void relayAutomaticKeys(Input& input);
  void driftGate();
  void applyForces(float dt);
  void drift(float dt);
  void measureCourseErrors();
  void moveTargetOnto(GameObject* point);
  float impactSpeed(const Contact& contact) const;
  void outOfHits();

  // Arrow keys as they stood at the end of the last frame, so a release is told from a tap.
  bool rightWasHeld_ = false;
  bool leftWasHeld_ = false;
  bool spaceWasHeld_ = false;
  // The collider the boat last stopped touching, and when (compared, never followed).
  const Component* lastLeft_ = nullptr;
  double lastLeftAt_ = -1;
};

// The game manager's stroke routines set the turn of a boat that may not have spawned yet.
inline void setTurn(boat* b, float h) {
  if (b) b->h = h;
}

}  // namespace rp
