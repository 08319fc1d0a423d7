// Bolvinet VCR: the machine of the frame pictures.
//
// Rendered by render-frames.sh, once per picture, with
//   Declare=Pos=P     cycle position 0..17 (the machine at 20*P degrees of its cycle)
//   Declare=Ratio=R   compression ratio of the set, 8 or 15
// Optional: Declare=Debug=1 prints the key heights and where the crown, the top and the
// bottom of the machine land in the picture; Declare=CamAngle=.. and CamAtY=.. try framings.
//
// The machine. One working cycle is one turn of the cyan cam. The cam is an eccentric
// disc; a roller on the carriage (steel, behind the gears) rides on it, so the carriage
// rises and falls by twice the eccentricity, S/2. The carriage carries the axles of the
// cyan and the pink gear. Each gear meshes on its inner side with the red rack and on its
// outer side with the teeth on the inner side of a fixed green frame, so it rolls along
// the frame: it turns by (carriage travel)/(pitch radius) and the rack moves by twice the
// carriage travel, S. The rack carries the red piston in the cut-away yellow cylinder.
// The green frames stand on screw posts on the orange block: they are the ratio control.
// With the carriage still, lowering the frames by d turns the gears and raises the rack by
// d, so the set with the higher ratio has its frames lower by (c8 - c15) = S/7 - S/14 and
// its piston higher by the same amount at every moment of the cycle.
//
// Every height below follows from the stroke S and the ratio; the remaining numbers are
// sizes of parts and clearances.

#version 3.7;

#ifndef (Pos)   #declare Pos = 0;   #end
#ifndef (Ratio) #declare Ratio = 8; #end
#ifndef (Debug) #declare Debug = 0; #end

global_settings {
  assumed_gamma 1.0
  max_trace_level 6
  ambient_light rgb 0
}

background { rgb 0 }

// ---------------------------------------------------------------------------------------
// Design values
// ---------------------------------------------------------------------------------------
#declare S       = 14;                 // stroke of the piston
#declare RatioLo = 8;                  // the range of the ratio control
#declare RatioHi = 15;
#declare Cl      = S / (Ratio - 1);    // clearance above the crown at top dead centre
#declare ClMax   = S / (RatioLo - 1);
#declare ClMin   = S / (RatioHi - 1);
#declare Adj     = ClMax - ClMin;      // travel of the ratio control (= S/14 here)
#declare Drop    = ClMax - Cl;         // how far this set's frames sit below the 8:1 ones
#declare Phi     = 20 * Pos;           // degrees of the working cycle; 0 = top dead centre

// Gearing: module, tooth count, pitch radius
#declare Mod   = 1/3;
#declare NT    = 14;
#declare Rp    = NT * Mod / 2;
#declare Pitch = pi * Mod;
#declare Ro    = Rp + Mod;             // tip radius
#declare Rd    = Rp - 1.25 * Mod;      // root radius
#declare RackW = 1.05;                 // half width of the rack at its pitch lines
#declare Xg    = RackW + Rp;           // gear centres at x = -Xg (cyan) and +Xg (pink)
#declare Xf    = RackW + 2 * Rp;       // pitch lines of the frames' teeth
#declare Gap   = 0.25;                 // running clearance
#declare Bar   = 0.8;                  // frame bar thickness
#declare FrUp  = 0.95;                 // frame upright thickness behind the tooth roots

// Depth (z) layers: gear plane in front, carriage and cam behind, column at the back
#declare Gz     = 0.55;                // half thickness of rack and gears
#declare Fz     = 0.65;                // half thickness of the frames
#declare CarZ0  = 0.72;  #declare CarZ1 = 1.90;   // carriage (its front plate: CarZ0 to CarPl)
#declare CarPl  = 0.98;
#declare CamZ0  = 1.08;  #declare CamZ1 = 1.62;   // cam and roller, behind the carriage's plate
#declare ColZ0  = 2.10;  #declare ColZ1 = 3.90;   // column

// Cam: eccentric disc, throw E, roller follower of radius Rf
#declare E   = S / 4;                  // carriage lift 2E = S/2, piston stroke 2 * 2E = S
#declare Rf  = 0.8;
#declare Rc  = E + 1.15;               // disc radius (keeps the shaft well inside)
#macro RollerH(A)                       // roller centre above the cam axis at cycle angle A
  (E * cos(radians(A)) + sqrt(pow(Rc + Rf, 2) - pow(E * sin(radians(A)), 2)))
#end
#declare Lift = RollerH(Phi) - RollerH(180);   // 0 at bottom dead centre, S/2 at top

// Vertical layout (y = 0 is the top of the orange block)
#declare RackLow   = 0.35;                          // lowest point the rack's foot reaches
#declare TailTeeth = 1.0;                           // rack teeth beyond the lowest contact
#declare Abdc      = RackLow + TailTeeth + S/2 + Adj;   // gear axles at bottom dead centre
#declare Acar      = Abdc + Lift;                   // gear axles now
#declare Ycam      = 2.3 + E * 0.75;                // cam axis
#declare Dlt       = Abdc - RollerH(180) - Ycam;    // carriage: axle to roller pin
#declare WinBot    = Abdc - Ro - Gap;               // 8:1 frame window, bottom and top
#declare WinTop    = Abdc + S/2 + Ro + Gap + Adj;
#declare FrameTop  = WinTop + Bar;
#declare Ycb       = FrameTop + Gap;                // bottom of the cylinder
#declare Hp        = 3.4;                           // piston height, crown to skirt
#declare PinD      = 2.1;                           // crown to piston pin
#declare CrownBdc8 = Ycb + Hp + 0.3;                // lowest crown (8:1) stays in the bore
#declare Yhead     = CrownBdc8 + S + ClMax;         // underside of the cylinder head
#declare Crown     = Yhead - Cl - S + 2 * Lift;     // the piston crown now
#declare RackBot   = RackLow + 2 * Lift + Drop;     // the rack's foot now
#declare RackTop   = Crown - PinD + 0.6;

// Tooth phases (all parts keep their teeth in mesh in both sets)
#declare FrameRef  = Abdc - Drop;                   // reference height on the frames
#declare GearTh    = degrees((Acar - FrameRef) / Rp);   // cyan gear angle, counter-clockwise
// Gear teeth meet the rack at heights 2 * Acar - FrameRef (mod Pitch): on the rack, from its
// foot, that is the same in every frame and set.
#declare RackPhase = 2 * Acar - FrameRef - RackBot;      // = Abdc - RackLow

// Cylinder
#declare Rb     = 6.2;                 // bore radius
#declare Wall   = 0.75;
#declare HeadT  = 1.15;
#declare Ytop   = Yhead + HeadT;

// Block
#declare CamSweep = Rc + E;            // radius swept by the cam
#declare BlockBot = Ycam - CamSweep - 0.6;
#declare BlockW   = 23;
#declare BlockZ0  = -3.2;  #declare BlockZ1 = 5.2;

// ---------------------------------------------------------------------------------------
// Camera (three-quarter view from the front left, a little above)
// ---------------------------------------------------------------------------------------
#declare CamAz   = -40;                // degrees round the vertical axis, negative = left
#declare CamEl   = 13;                 // degrees above the horizontal
#declare CamDist = 112;
#ifndef (CamAtY) #declare CamAtY = (BlockBot + Ytop) / 2 - 1.75; #end
#declare CamAt   = <2.8, CamAtY, 0.8>;
#declare CamLoc  = CamAt + CamDist * <sin(radians(CamAz)) * cos(radians(CamEl)), sin(radians(CamEl)), -cos(radians(CamAz)) * cos(radians(CamEl))>;
#ifndef (CamAngle) #declare CamAngle = 22.7; #end              // horizontal field of view
#declare ImgW = 600; #declare ImgH = 700;

camera {
  perspective
  location CamLoc
  look_at CamAt
  right x * ImgW / ImgH
  up y
  angle CamAngle
}

// ---------------------------------------------------------------------------------------
// Lights: a large soft light above the front, a cool fill from the right, a rim light
// from behind. Area lights without jitter, so renders repeat exactly.
// ---------------------------------------------------------------------------------------
light_source {                                   // key: large and soft, above the front
  CamAt + <-22, 60, -60>
  color rgb <1.0, 0.96, 0.90> * 1.45
  area_light <22, 0, 0>, <0, 0, 22>, 7, 7
  adaptive 1
  circular
  orient
}
light_source {                                   // fill from the camera's side, low
  CamAt + <-55, 6, -60>
  color rgb <0.85, 0.9, 1.0> * 0.5
  area_light <16, 0, 0>, <0, 16, 0>, 4, 4
  adaptive 1
  circular
  orient
}
light_source {                                   // rim from behind, for the edges
  CamAt + <28, 55, 70>
  color rgb <1.0, 0.95, 0.9> * 0.6
  shadowless
}
light_source {                                   // a cool touch from the right
  CamAt + <65, 15, -15>
  color rgb <0.75, 0.85, 1.0> * 0.22
  shadowless
}

// A studio around the machine that only reflections see: bright above, dark below.
sphere {
  0, 1000 hollow no_image no_shadow
  texture {
    pigment { gradient y color_map { [0 rgb 0] [0.48 rgb 0.01] [0.56 rgb 0.35] [0.75 rgb 0.85] [1 rgb 1] } scale 2000 translate -1000 * y }
    finish { ambient 0 emission 1 diffuse 0 }
  }
}

// ---------------------------------------------------------------------------------------
// Materials
// ---------------------------------------------------------------------------------------
#declare F_Paint = finish { ambient 0.05 diffuse 0.72 specular 0.55 roughness 0.004 reflection { 0.02 0.07 } }
#declare F_Satin = finish { ambient 0.05 diffuse 0.75 specular 0.25 roughness 0.02 }
#declare F_Steel = finish { ambient 0.05 diffuse 0.45 brilliance 1.6 specular 0.8 roughness 0.008 metallic reflection { 0.12 0.3 metallic } }
#declare F_Dark  = finish { ambient 0.04 diffuse 0.5 specular 0.5 roughness 0.01 metallic reflection { 0.05 0.12 } }

#declare T_Red     = texture { pigment { color srgb <0.80, 0.06, 0.05> } finish { F_Paint } }
#declare T_Yellow  = texture { pigment { color srgb <0.96, 0.78, 0.10> } finish { F_Paint } }
#declare T_YellowCut = texture { pigment { color srgb <0.98, 0.86, 0.40> } finish { F_Satin } }
#declare T_Cyan    = texture { pigment { color srgb <0.05, 0.78, 0.86> } finish { F_Paint } }
#declare T_Pink    = texture { pigment { color srgb <0.97, 0.42, 0.70> } finish { F_Paint } }
#declare T_Green   = texture { pigment { color srgb <0.12, 0.66, 0.22> } finish { F_Paint } }
#declare T_Orange  = texture { pigment { color srgb <0.95, 0.45, 0.06> } finish { F_Paint } }
#declare T_Steel   = texture { pigment { color srgb <0.72, 0.74, 0.77> } finish { F_Steel } }
#declare T_Ring    = texture { pigment { color srgb <0.55, 0.56, 0.60> } finish { F_Steel } }
#declare T_Bore    = texture { pigment { color srgb <0.60, 0.61, 0.63> } finish { ambient 0.06 diffuse 0.8 specular 0.35 roughness 0.03 reflection 0.04 } }
#declare T_Dark    = texture { pigment { color srgb <0.22, 0.23, 0.26> } finish { F_Dark } }
#declare T_Ceramic = texture { pigment { color srgb <0.93, 0.92, 0.88> } finish { F_Paint } }

// ---------------------------------------------------------------------------------------
// Helpers
// ---------------------------------------------------------------------------------------
// A gear in the x-y plane, centred on the origin, z from -H to H: involute teeth with a
// 20 degree pressure angle (radial below the base circle), a little backlash.
#macro Inv(A) (tan(A) - A) #end
#macro ToothHalf(R, RB, Psi0) (Psi0 - Inv(acos(RB / R))) #end   // half angle of a tooth at radius R
#macro Gear(NTeeth, RPitch, M, H)
  #local RA = RPitch + M;
  #local RD = RPitch - 1.25 * M;
  #local RB = RPitch * cos(radians(20));
  #local DA = 2 * pi / NTeeth;
  #local Psi0 = pi / (2 * NTeeth) + Inv(radians(20)) - 0.035 / RPitch;   // half tooth angle at the base circle
  #local NF = 5;                                                       // points on each involute flank
  #local R0 = max(RD, RB);
  prism {
    linear_sweep linear_spline -H, H, NTeeth * (2 * NF + 4) + 1,
    #local I = 0;
    #while (I < NTeeth)
      #local A = DA * I;
      // root land from the previous gap, then up the leading flank
      <RD * cos(A - DA / 2), RD * sin(A - DA / 2)>,
      <RD * cos(A - ToothHalf(R0, RB, Psi0)), RD * sin(A - ToothHalf(R0, RB, Psi0))>,
      #local J = 0;
      #while (J < NF)
        #local R = R0 + (RA - R0) * J / (NF - 1);
        <R * cos(A - ToothHalf(R, RB, Psi0)), R * sin(A - ToothHalf(R, RB, Psi0))>,
        #local J = J + 1;
      #end
      #local J = NF - 1;
      #while (J >= 0)
        #local R = R0 + (RA - R0) * J / (NF - 1);
        <R * cos(A + ToothHalf(R, RB, Psi0)), R * sin(A + ToothHalf(R, RB, Psi0))>,
        #local J = J - 1;
      #end
      <RD * cos(A + ToothHalf(R0, RB, Psi0)), RD * sin(A + ToothHalf(R0, RB, Psi0))>,
      <RD * cos(A + DA / 2), RD * sin(A + DA / 2)>,
      #local I = I + 1;
    #end
    <RD * cos(-DA / 2), RD * sin(-DA / 2)>
    rotate -90 * x
  }
#end

// A row of trapezoid teeth along y from Y0 to Y1 on the line x = XRoot, pointing towards
// x = XTip; gaps between teeth at heights Phase + k * Pitch. z from -H to H.
#macro ToothRow(XRoot, XTip, Y0, Y1, Phase, H)
  #local Dir = (XTip > XRoot ? 1 : -1);
  #local WT = Pitch / 4 - Mod * tan(radians(20)) - 0.035;         // half width at the tip
  #local WR = Pitch / 4 + 1.25 * Mod * tan(radians(20)) - 0.035;  // half width at the root
  #local K0 = ceil((Y0 - Phase) / Pitch - 0.5 + WR / Pitch);
  #local K1 = floor((Y1 - Phase) / Pitch - 0.5 - WR / Pitch);
  #if (K1 >= K0)
  union {
    #local K = K0;
    #while (K <= K1)
      #local YC = Phase + (K + 0.5) * Pitch;
      prism {
        linear_sweep linear_spline -H, H, 5,
        <XRoot - Dir * 0.05, YC - WR>, <XTip, YC - WT>, <XTip, YC + WT>, <XRoot - Dir * 0.05, YC + WR>, <XRoot - Dir * 0.05, YC - WR>
        rotate -90 * x
      }
      #local K = K + 1;
    #end
  }
  #end
#end

#macro HexNut(R, H)   // axis along z, from z = 0 towards -z by H
  intersection {
    #local I = 0;
    #while (I < 3)
      box { <-R * 2, -R * cos(pi / 6), -H>, <R * 2, R * cos(pi / 6), 0> rotate z * (60 * I) }
      #local I = I + 1;
    #end
    cylinder { <0, 0, -H - 0.01>, <0, 0, 0.01>, R * 0.98 }
  }
#end

#macro RoundBox(P0, P1, Rr)
  #local Q0 = P0 + Rr; #local Q1 = P1 - Rr;
  union {
    box { <P0.x, Q0.y, Q0.z>, <P1.x, Q1.y, Q1.z> }
    box { <Q0.x, P0.y, Q0.z>, <Q1.x, P1.y, Q1.z> }
    box { <Q0.x, Q0.y, P0.z>, <Q1.x, Q1.y, P1.z> }
    #local I = 0;
    #while (I < 8)
      #local C = <(mod(I, 2) ? Q1.x : Q0.x), (mod(div(I, 2), 2) ? Q1.y : Q0.y), (div(I, 4) ? Q1.z : Q0.z)>;
      sphere { C, Rr }
      #local I = I + 1;
    #end
    cylinder { <Q0.x, Q0.y, Q0.z>, <Q1.x, Q0.y, Q0.z>, Rr } cylinder { <Q0.x, Q1.y, Q0.z>, <Q1.x, Q1.y, Q0.z>, Rr }
    cylinder { <Q0.x, Q0.y, Q1.z>, <Q1.x, Q0.y, Q1.z>, Rr } cylinder { <Q0.x, Q1.y, Q1.z>, <Q1.x, Q1.y, Q1.z>, Rr }
    cylinder { <Q0.x, Q0.y, Q0.z>, <Q0.x, Q1.y, Q0.z>, Rr } cylinder { <Q1.x, Q0.y, Q0.z>, <Q1.x, Q1.y, Q0.z>, Rr }
    cylinder { <Q0.x, Q0.y, Q1.z>, <Q0.x, Q1.y, Q1.z>, Rr } cylinder { <Q1.x, Q0.y, Q1.z>, <Q1.x, Q1.y, Q1.z>, Rr }
    cylinder { <Q0.x, Q0.y, Q0.z>, <Q0.x, Q0.y, Q1.z>, Rr } cylinder { <Q1.x, Q0.y, Q0.z>, <Q1.x, Q0.y, Q1.z>, Rr }
    cylinder { <Q0.x, Q1.y, Q0.z>, <Q0.x, Q1.y, Q1.z>, Rr } cylinder { <Q1.x, Q1.y, Q0.z>, <Q1.x, Q1.y, Q1.z>, Rr }
  }
#end

// ---------------------------------------------------------------------------------------
// The orange block, with the pocket the cam turns in, and the column at the back
// ---------------------------------------------------------------------------------------
difference {
  object { RoundBox(<-BlockW / 2, BlockBot, BlockZ0>, <BlockW / 2, 0, BlockZ1>, 0.35) }
  cylinder { <0, Ycam, CamZ0 - 0.22>, <0, Ycam, CamZ1 + 0.22>, CamSweep + 0.35 }
  texture { T_Orange }
}
// bolts on the block's top
#declare BoltAt = array[4] { <-BlockW / 2 + 1.3, BlockZ0 + 1.3>, <BlockW / 2 - 1.3, BlockZ0 + 1.3>,
                             <-BlockW / 2 + 1.3, BlockZ1 - 1.3>, <BlockW / 2 - 1.3, BlockZ1 - 1.3> }
#declare I = 0;
#while (I < 4)
  object { HexNut(0.55, 0.35) rotate x * 90 translate <BoltAt[I].u, 0, BoltAt[I].v> texture { T_Steel } }
  #declare I = I + 1;
#end

// The column: carries the cylinder, the carriage's guide and the cam's bearing
union {
  box { <-1.7, 0, ColZ0>, <1.7, Ycb, ColZ1> }
  box { <-2.6, 0, ColZ0 - 0.2>, <2.6, 0.6, ColZ1 + 0.8> }        // foot
  texture { T_Dark }
}
box { <-0.55, 0.6, CarZ1>, <0.55, Ycb - 0.4, ColZ0> texture { T_Steel } }   // guide rail
// cam bearing boss on the column
cylinder { <0, Ycam, CarZ1 + 0.05>, <0, Ycam, ColZ0 + 0.01>, 1.1 texture { T_Dark } }

// ---------------------------------------------------------------------------------------
// Cam and shaft
// ---------------------------------------------------------------------------------------
union {
  difference {
    cylinder { <0, E, CamZ0>, <0, E, CamZ1>, Rc }
    // lightening holes on the disc's heavy side
    cylinder { <0, E + 1.95, CamZ0 - 0.1>, <0, E + 1.95, CamZ1 + 0.1>, 0.85 }
    cylinder { <-1.75, E + 0.55, CamZ0 - 0.1>, <-1.75, E + 0.55, CamZ1 + 0.1>, 0.62 }
    cylinder { < 1.75, E + 0.55, CamZ0 - 0.1>, < 1.75, E + 0.55, CamZ1 + 0.1>, 0.62 }
    texture { T_Cyan }
  }
  cylinder { <0, 0, CamZ0 - 0.12>, <0, 0, CamZ1 + 0.12>, 0.95 texture { T_Cyan } }   // hub
  cylinder { <0, 0, 0.62>, <0, 0, CarZ1 + 0.3>, 0.45 texture { T_Steel } }          // shaft
  object { HexNut(0.55, 0.28) translate z * (CamZ0 - 0.12) texture { T_Steel } }
  box { <-0.14, 0.58, CamZ0 - 0.125>, <0.14, 0.9, CamZ0> texture { T_Steel } }       // key
  rotate -Phi * z
  translate y * Ycam
}

// ---------------------------------------------------------------------------------------
// Carriage: axles for both gears, stem down to the roller, rides on the cam
// ---------------------------------------------------------------------------------------
#declare RollY = Ycam + RollerH(Phi);
union {
  difference {
    union {
      // front plate behind the gears; the cam passes behind it
      cylinder { <-Xg, Acar, CarZ0>, <-Xg, Acar, CarPl>, Ro + 0.45 }
      cylinder { < Xg, Acar, CarZ0>, < Xg, Acar, CarPl>, Ro + 0.45 }
      box { <-Xg, Acar - 1.3, CarZ0>, <Xg, Acar + 1.3, CarPl> }
      // beam with the axle bosses, full depth
      box { <-Xg, Acar - 0.9, CarZ0>, <Xg, Acar + 0.9, CarZ1> }
      cylinder { <-Xg, Acar, CarZ0>, <-Xg, Acar, CarZ1>, 1.0 }
      cylinder { < Xg, Acar, CarZ0>, < Xg, Acar, CarZ1>, 1.0 }
      box { <-0.7, RollY, CarZ0>, <0.7, Acar, CarZ1> }
      cylinder { <0, RollY, CarZ0>, <0, RollY, CarZ1>, 0.7 }
    }
    box { <-1.2, RollY - 1.2, CamZ0 - 0.06>, <1.2, RollY + Rf + 0.12, CamZ1 + 0.06> }
    texture { T_Steel }
  }
  cylinder { <0, RollY, CamZ0 - 0.03>, <0, RollY, CamZ1 + 0.03>, Rf texture { T_Dark } }     // roller
  cylinder { <0, RollY, CarZ0 - 0.08>, <0, RollY, CarZ1 + 0.02>, 0.28 texture { T_Steel } }  // roller pin
  #declare I = -1;
  #while (I <= 1)
    cylinder { <I * Xg, Acar, -Gz - 0.22>, <I * Xg, Acar, CarZ0 + 0.05>, 0.42 texture { T_Steel } }
    object { HexNut(0.6, 0.3) translate <I * Xg, Acar, -Gz - 0.12> texture { T_Steel } }
    #declare I = I + 2;
  #end
}

// ---------------------------------------------------------------------------------------
// Gears
// ---------------------------------------------------------------------------------------
#macro GearBody(Tex)
  difference {
    object { Gear(NT, Rp, Mod, Gz) }
    #local I = 0;
    #while (I < 5)
      cylinder { <Rd * 0.56, 0, -Gz - 0.1>, <Rd * 0.56, 0, Gz + 0.1>, Rd * 0.24 rotate z * (72 * I + 36) }
      #local I = I + 1;
    #end
    cylinder { <0, 0, -Gz - 0.1>, <0, 0, -Gz + 0.12>, Rd * 0.86 }    // recessed face
    texture { Tex }
  }
  cylinder { <0, 0, -Gz - 0.05>, <0, 0, Gz>, 0.72 texture { Tex } }   // hub
#end
union { GearBody(T_Cyan) rotate z * GearTh translate <-Xg, Acar, 0> }
union { GearBody(T_Pink) rotate z * (180 - GearTh) translate <Xg, Acar, 0> }

// ---------------------------------------------------------------------------------------
// Rack and piston
// ---------------------------------------------------------------------------------------
#declare RackBodyW = RackW - 1.25 * Mod;    // half width of the rack body at its roots
union {
  box { <-RackBodyW, RackBot, -Gz>, <RackBodyW, RackTop, Gz> }
  object { ToothRow(-RackBodyW, -RackW - Mod, RackBot + 0.15, Crown - Hp - 0.35, RackBot + RackPhase, Gz) }
  object { ToothRow( RackBodyW,  RackW + Mod, RackBot + 0.15, Crown - Hp - 0.35, RackBot + RackPhase, Gz) }
  texture { T_Red }
}
#declare RingH = 0.24;
#declare RingAt = array[3] { 0.42, 0.88, 1.34 };
union {
  difference {
    union {
      cylinder { <0, Crown - Hp, 0>, <0, Crown - 0.18, 0>, Rb - 0.05 }
      cylinder { <0, Crown - 0.18, 0>, <0, Crown, 0>, Rb - 0.23 }
      torus { Rb - 0.23, 0.18 translate y * (Crown - 0.18) }
    }
    #declare I = 0;
    #while (I < 3)
      difference {
        cylinder { <0, Crown - RingAt[I] - RingH, 0>, <0, Crown - RingAt[I], 0>, Rb }
        cylinder { <0, Crown - RingAt[I] - RingH - 0.01, 0>, <0, Crown - RingAt[I] + 0.01, 0>, Rb - 0.32 }
      }
      #declare I = I + 1;
    #end
    texture { T_Red }
  }
  #declare I = 0;
  #while (I < 3)
    difference {
      cylinder { <0, Crown - RingAt[I] - RingH + 0.015, 0>, <0, Crown - RingAt[I] - 0.015, 0>, Rb - 0.015 }
      cylinder { <0, Crown - RingAt[I] - RingH, 0>, <0, Crown - RingAt[I], 0>, Rb - 0.3 }
      texture { T_Ring }
    }
    #declare I = I + 1;
  #end
}

// ---------------------------------------------------------------------------------------
// Green frames on their screw posts
// ---------------------------------------------------------------------------------------
#declare FrX0   = RackW + Mod + 0.4;            // inner end of the frame bars
#declare FrRoot = Xf + 1.25 * Mod;              // roots of the frame teeth
#declare FrX1   = FrRoot + FrUp;
#declare FWBot  = WinBot - Drop;
#declare FWTop  = WinTop - Drop;
#declare FramePhase = FrameRef + Rp * pi;        // gaps on the frames meet the gear teeth
#macro Frame()
  union {
    object { RoundBox(<FrRoot - 0.02, FWBot - Bar, -Fz>, <FrX1, FWTop + Bar, Fz>, 0.12) }
    object { RoundBox(<FrX0, FWTop, -Fz>, <FrRoot + 0.1, FWTop + Bar, Fz>, 0.12) }
    object { RoundBox(<FrX0, FWBot - Bar, -Fz>, <FrRoot + 0.1, FWBot, Fz>, 0.12) }
    object { ToothRow(FrRoot, Xf - Mod, FWBot + 0.02, FWTop - 0.02, FramePhase, Gz) }
    texture { T_Green }
  }
#end
#declare PostX = (FrRoot + FrX1) / 2;
#declare PostTop = FWBot - Bar;
#declare I = -1;
#while (I <= 1)
  object { Frame() scale <I, 1, 1> }
  union {
    cylinder { <I * PostX, 0, 0>, <I * PostX, PostTop, 0>, 0.28 texture { T_Steel } }
    cylinder { <I * PostX, 0, 0>, <I * PostX, 0.5, 0>, 0.75 texture { T_Dark } }
    object { HexNut(0.55, 0.42) rotate x * -90 translate <I * PostX, PostTop, 0> texture { T_Steel } }
  }
  #declare I = I + 2;
#end

// ---------------------------------------------------------------------------------------
// Cylinder, cut away towards the camera
// ---------------------------------------------------------------------------------------
#declare CutHalf = 58;                          // half the opening angle of the cut
#declare CutDir  = -18;                         // azimuth of the middle of the cut
#declare Cut = prism {
  linear_sweep linear_spline Ycb - 2, Ytop + 4, 4,
  <0, 0>, <-40 * tan(radians(CutHalf)), -40>, <40 * tan(radians(CutHalf)), -40>, <0, 0>
  rotate y * -CutDir
  texture { T_YellowCut }
}
#declare NFins = 6;
#declare FinT  = 0.34;
difference {
  union {
    difference {
      union {
        cylinder { <0, Ycb, 0>, <0, Yhead, 0>, Rb + Wall }
        #declare I = 0;
        #while (I < NFins)
          #declare FY = Ycb + 1.6 + I * (Yhead - Ycb - 2.6) / (NFins - 1);
          cylinder { <0, FY, 0>, <0, FY + FinT, 0>, Rb + Wall + 0.85 }
          #declare I = I + 1;
        #end
        cylinder { <0, Ycb, 0>, <0, Ycb + 0.8, 0>, Rb + Wall + 0.55 }                  // foot flange
        box { <-2.4, Ycb, 0>, <2.4, Ycb + 0.8, ColZ1> }                                  // seat on the column
        cylinder { <0, Yhead, 0>, <0, Ytop, 0>, Rb + Wall + 0.45 }                        // head
      }
      cylinder { <0, Ycb - 0.1, 0>, <0, Yhead, 0>, Rb + 0.2 }
      texture { T_Yellow }
    }
    difference {                                                                          // liner
      cylinder { <0, Ycb, 0>, <0, Yhead, 0>, Rb + 0.21 }
      cylinder { <0, Ycb - 0.1, 0>, <0, Yhead + 0.1, 0>, Rb }
      texture { T_Bore }
    }
  }
  object { Cut }
}
// head bolts
#declare I = 0;
#while (I < 8)
  #declare BA = 22.5 + 45 * I;
  #declare BX = (Rb + Wall - 0.05) * cos(radians(BA));
  #declare BZ = (Rb + Wall - 0.05) * sin(radians(BA));
  #if (abs(degrees(atan2(BX, -BZ)) - CutDir) > CutHalf + 9)
    object { HexNut(0.32, 0.28) rotate x * 90 translate <BX, Ytop, BZ> texture { T_Steel } }
  #end
  #declare I = I + 1;
#end

// ---------------------------------------------------------------------------------------
// Debug: heights and where the crown lands in the picture
// ---------------------------------------------------------------------------------------
#if (Debug)
  #declare CDir = vnormalize(CamAt - CamLoc);
  #declare CRight = vnormalize(vcross(y, CDir));
  #declare CUp = vnormalize(vcross(CDir, CRight));
  #declare DLen = 0.5 * (ImgW / ImgH) / tan(radians(CamAngle / 2));
  #macro Proj(P)
    #local V = P - CamLoc;
    #local W = vdot(V, CDir);
    <(0.5 + vdot(V, CRight) / W * DLen / (ImgW / ImgH)) * ImgW, (0.5 - vdot(V, CUp) / W * DLen) * ImgH>
  #end
  #declare PC = Proj(<sin(radians(CutDir)) * (Rb - 0.05), Crown, -cos(radians(CutDir)) * (Rb - 0.05)>);
  #declare PT = Proj(<0, Ytop, Rb + Wall + 0.45>);
  #declare PB = Proj(<BlockW / 2, BlockBot, BlockZ0>);
  #declare PL = Proj(<-BlockW / 2, BlockBot, BlockZ0>);
  #debug concat("DEBUG Pos=", str(Pos, 0, 0), " Ratio=", str(Ratio, 0, 0), " Lift=", str(Lift, 0, 4),
                " Crown=", str(Crown, 0, 4), " Acar=", str(Acar, 0, 4), " GearTh=", str(GearTh, 0, 3), "\n")
  #debug concat("DEBUG CrownPx=", str(PC.u, 0, 2), ",", str(PC.v, 0, 2),
                " TopPx=", str(PT.v, 0, 2), " BottomPx=", str(PL.v, 0, 2), " BlockCols=", str(PL.u, 0, 1), "..", str(PB.u, 0, 1),
                " Ytop=", str(Ytop, 0, 3), " BlockBot=", str(BlockBot, 0, 3), "\n")
#end
